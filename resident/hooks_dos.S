/* The resident copy's interrupt hooks, the session's own break, Ctrl-C,
   critical-error and multiplex handlers, and session entry. They run inside whatever
   program was interrupted: every cell is reached through CS, and every register they
   change is given back. Compiled code is called only from session entry and from the
   multiplex handler during a session, on the session stack. */
#include "console/session_stack_size.h"
    .code16

    /* Previous vectors, in the order of hooked_interrupts: 05h 08h 10h 13h 15h 28h. */
    .set previous_print_screen, previous_vectors + 0
    .set previous_timer, previous_vectors + 4
    .set previous_video, previous_vectors + 8
    .set previous_disk, previous_vectors + 12
    .set previous_system_services, previous_vectors + 16
    .set previous_idle, previous_vectors + 20

    /* The active hotkey in the settings block. */
    .set active_scan_code, settings + 211
    .set active_shift_mask, settings + 212

    .set bios_data_segment, 0x40
    .set shift_flags, 0x17
    .set keyboard_buffer_head, 0x1A
    .set keyboard_buffer_tail, 0x1C
    .set shift_keys, 0x0F             /* right Shift, left Shift, Ctrl, Alt */
    .set keyboard_intercept_function, 0x4F
    .set carry_flag, 0x01
    .set interrupt_controller, 0x20
    .set read_in_service, 0x0B        /* OCW3: the next read gives the in-service register */
    .set read_requests, 0x0A          /* OCW3: back to the request register, the default */
    .set highest_press_code, 0x80
    .set capture_armed, 0x00FF
    .set fail_action, 3
    .set drive_change_request, 0x4A00
    .set drive_change_answered, 0xFFFF
    /* The program's handler of interrupt 2Fh, the last of the session's vectors. */
    .set interrupted_multiplex, interrupted_vectors + 12

    .section .text.hooks, "ax"

/* Interrupt 15h: the BIOS's keyboard handler calls function 4Fh, the keyboard
   intercept, with each code it has read from the controller, before it acts on it.
   The hook recognises the hotkey there, or captures a key for the hotkey dialog, or
   drops a press that follows the hotkey before the next tick. It touches no port
   and ends no interrupt, so nothing it does outlives it, whatever keyboard handler
   lies beneath; the carry clear on return tells the BIOS to drop the code. Every
   other call goes on with the flags it came with. */
keyboard_intercept:
    pushfw
    cmpb $keyboard_intercept_function, %ah
    jne pass_call_on
    pushw %ds
    pushw %bx
    movw $bios_data_segment, %bx
    movw %bx, %ds
    movb shift_flags, %bh
    andb $shift_keys, %bh
    cmpw $capture_armed, %cs:capture_word
    jne 1f
    cmpb $highest_press_code, %al
    ja pass_key_on                    /* a release code or a prefix leaves it armed */
    movb %al, %bl
    movw %bx, %cs:capture_word
    jmp pass_key_on
1:  cmpb $0, %cs:keys_held_back
    je 2f
    cmpb $highest_press_code, %al
    jb hold_key_back                  /* releases go on: the BIOS's shift state stays right */
2:  cmpb %cs:active_shift_mask, %bh
    jne pass_key_on
    cmpb %cs:active_scan_code, %al
    jne pass_key_on
    movw keyboard_buffer_head, %bx    /* keys typed ahead of the hotkey go */
    movw %bx, keyboard_buffer_tail
    movb $1, %cs:popup_request
    movb $1, %cs:keys_held_back
hold_key_back:
    popw %bx
    popw %ds
    popfw
    pushw %bp
    movw %sp, %bp                     /* BP, IP, CS, the caller's flags */
    andb $~carry_flag, 6(%bp)
    popw %bp
    iret
pass_key_on:
    popw %bx
    popw %ds
pass_call_on:
    popfw
    ljmpw *%cs:previous_system_services

/* CF clear when a pop-up is requested and no session runs; AL is then DOS's
   critical-error flag and AH the InDOS flag that follows it. */
pending_request:
    cmpb $0, %cs:busy_flag
    jne 1f
    cmpb $0, %cs:popup_request
    je 1f
    pushw %ds
    pushw %bx
    ldsw %cs:indos_address, %bx
    movw -1(%bx), %ax
    popw %bx
    popw %ds
    clc
    ret
1:  stc
    ret

/* Interrupt 08h: after the clock has run, starts a pending pop-up when nothing
   of DOS or the BIOS is in progress and the tick interrupted no other device's
   handler (the clock's own level has been ended by the clock's handler). */
timer_hook:
    pushfw
    lcallw *%cs:previous_timer
    movb $0, %cs:keys_held_back
    cmpb $0, %cs:timer_reentry_count
    jne 9f
    incb %cs:timer_reentry_count
    pushw %ax
    call pending_request
    jc 7f
    testw %ax, %ax                    /* neither inside DOS nor in a critical error */
    jnz 7f
    movb $read_in_service, %al
    outb %al, $interrupt_controller
    inb $interrupt_controller, %al
    movb %al, %ah
    movb $read_requests, %al
    outb %al, $interrupt_controller
    testb %ah, %ah                    /* no level in service */
7:  popw %ax
    jc 8f
    jnz 8f
    cmpb $0, %cs:disk_busy_count
    jne 8f
    cmpb $0, %cs:print_screen_busy_count
    jne 8f
    cmpb $0, %cs:video_busy_count
    jne 8f
    movb $0, %cs:popup_request
    call session_entry
8:  decb %cs:timer_reentry_count
9:  iret

/* Interrupt 28h: DOS waits for console input and may be used, unless it is
   handling a critical error or the call that waits is itself inside another
   (InDOS above 1). */
idle_hook:
    pushfw
    lcallw *%cs:previous_idle
    cmpb $0, %cs:idle_reentry_count
    jne 9f
    incb %cs:idle_reentry_count
    pushw %ax
    call pending_request
    jc 7f
    testb %al, %al                    /* not in a critical error */
    jnz 7f
    andb $0xFE, %ah                   /* InDOS at most 1: no DOS call beneath the one that waits */
7:  popw %ax
    jc 8f
    jnz 8f
    movb $0, %cs:popup_request
    call session_entry
8:  decb %cs:idle_reentry_count
9:  iret

/* Interrupt 13h: counts calls in progress. The disk service is called with the
   caller's own flags on the stack, so that a service that returns with IRET
   gives back the caller's interrupt flag as one that returns with RETF 2 keeps
   its own; the caller gets the flags the service returned. */
disk_hook:
    incb %cs:disk_busy_count
    pushw %ax                         /* a slot, filled with the caller's flags */
    pushw %bp
    movw %sp, %bp                     /* BP, the slot, IP, CS, the caller's flags */
    pushw 8(%bp)
    popw 2(%bp)
    popw %bp
    lcallw *%cs:previous_disk
    pushfw
    decb %cs:disk_busy_count
    popfw
    lretw $2

/* Interrupts 10h and 05h: count calls in progress. */
video_hook:
    incb %cs:video_busy_count
    pushfw
    lcallw *%cs:previous_video
    decb %cs:video_busy_count
    iret

print_screen_hook:
    incb %cs:print_screen_busy_count
    pushfw
    lcallw *%cs:previous_print_screen
    decb %cs:print_screen_busy_count
    iret

/* During a session Ctrl-Break and Ctrl-C are ignored, and a critical error fails
   the call that met it. */
break_handler:
    iret
critical_error_handler:
    movb $fail_action, %al
    iret

/* Interrupt 2Fh during a session. On a machine whose one floppy drive serves as A:
   and B:, DOS calls function 4A00h before it writes its request for the other
   diskette on the screen, which would stay in the cells under the pop-up: the
   session asks in its own window instead, and CX FFFFh tells DOS that the user has
   been asked. The session waits inside DOS meanwhile: the window runs on the session
   stack beneath the session's own frames. Every other call goes on to the program's
   handler. */
drive_change_handler:
    cmpw $drive_change_request, %ax
    jne 1f
    movl %esp, %cs:outer_stack
    movw %ss, %cs:outer_stack + 4
    pushw %cs
    popw %ss                          /* no interrupt before the next instruction */
    movl $working_storage + INTERRUPT_ROOM_BYTES + DISKETTE_WINDOW_BYTES, %esp
    pushl %eax                        /* the compiled code keeps EBX, ESI, EDI and EBP */
    pushl %ecx
    pushl %edx
    pushw %ds
    pushw %es
    pushw %fs
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    cld
    sti
    movzbl %dh, %eax                  /* the drive asked for */
    calll ask_for_diskette
    cli
    popw %fs
    popw %es
    popw %ds
    popl %edx
    popl %ecx
    popl %eax
    lssl %cs:outer_stack, %esp
    movw $drive_change_answered, %cx
    iret
1:  ljmpw *%cs:interrupted_multiplex

/* Called by the timer and idle hooks with interrupts disabled; returns when the
   session is over, every register as it was. Two registers go on the interrupted
   program's stack. Interrupts stay disabled until the session stack is in use, and
   are enabled from then until the session is over: its waits, the hotkey dialog's
   capture among them, need the keyboard's and the clock's interrupts, and no BIOS or
   DOS call is relied on to let them in. */
session_entry:
    movb $1, %cs:busy_flag
    movb $0, %cs:keys_held_back       /* the session has begun: its keys are its own */
    pushw %ds
    pushw %ax
    movw %cs, %ax
    movw %ax, %ds
    movl %esp, interrupted_stack
    movw %ss, interrupted_stack + 4
    movw %ax, %ss                     /* no interrupt before the next instruction */
    /* The other registers go into a record of their own, which leaves the whole
       session stack to the session and the interrupts that come during it. */
    movl $saved_registers_end, %esp
    pushal
    pushw %es
    pushw %fs
    pushw %gs
    movl $working_storage + SESSION_STACK_BYTES, %esp
    movw %ax, %es
    cld
    sti
    calll run_session
    cli
    movl $saved_registers, %esp
    popw %gs
    popw %fs
    popw %es
    popal
    lssl interrupted_stack, %esp
    popw %ax
    popw %ds
    movb $0, %cs:busy_flag
    ret

    .section .rodata.hook_entries, "a"
    .globl hook_entries
hook_entries:
    .word print_screen_hook, timer_hook, video_hook, disk_hook, keyboard_intercept, idle_hook
    .globl session_handler_entries
session_handler_entries:
    .word break_handler, break_handler, critical_error_handler, drive_change_handler

    .section .bss.interrupted_stack, "aw", @nobits
    .balign 2
interrupted_stack:
    .skip 6
    /* GS, FS, ES, then the eight 32-bit registers as PUSHAD leaves them. */
saved_registers:
    .skip 2 * 3 + 4 * 8
saved_registers_end:
    /* DOS's stack while the drive-change window runs. */
outer_stack:
    .skip 6

    .section .note.GNU-stack, "", @progbits
