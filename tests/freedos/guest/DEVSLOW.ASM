; DEVSLOW INSIDE AFTER: a device interrupt handler that runs a long time with
; interrupts enabled before its end of interrupt, as a disk or network driver
; may. COM1's transmitter-empty interrupt (IRQ 4) is raised once; its handler
; makes INSIDE the marker, enables interrupts and runs until a key reaches the
; BIOS's buffer (the host's signal; the key is taken out of the buffer) or half
; a minute has gone, reading the interrupt controller's in-service register as
; it goes, then makes AFTER the marker and ends its interrupt.
; Exit 0 when IRQ 4 stayed in service throughout; 1 for a bad command tail;
; 2 when something else ended its in-service state; 3 when the interrupt never
; came; 4 when no key came.
cpu 8086
org 100h

PIC_COMMAND     equ 20h
PIC_MASK        equ 21h
END_OF_INTERRUPT equ 20h
READ_IN_SERVICE equ 0Bh
READ_REQUESTS   equ 0Ah
IRQ4_BIT        equ 10h
IRQ4_VECTOR     equ 0Ch
COM1_IER        equ 3F9h
COM1_IIR        equ 3FAh
COM1_MCR        equ 3FCh
TRANSMITTER_EMPTY equ 02h
OUT2            equ 08h
TICKS_LOW       equ 046Ch       ; 0000:046C, the BIOS clock's low word
KEYS_HEAD       equ 041Ah       ; 0000:041A and 041C, the BIOS key buffer's pointers
KEYS_TAIL       equ 041Ch
HANDLER_TICKS   equ 546         ; thirty seconds
WAIT_TICKS      equ 819         ; forty-five seconds for the interrupt to come and go

start:
    call init_tail
    call first_character
    jc usage
    mov [inside], al
    call first_character
    jc usage
    mov [after], al

    mov ax, 3500h + IRQ4_VECTOR
    int 21h
    mov [old_vector], bx
    mov [old_vector + 2], es
    mov ax, 2500h + IRQ4_VECTOR
    mov dx, device_handler
    int 21h

    in al, PIC_MASK
    mov [old_mask], al
    mov dx, COM1_MCR
    in al, dx
    mov [old_mcr], al
    or al, OUT2                 ; the UART's interrupt line reaches the controller
    out dx, al
    cli
    in al, PIC_MASK
    and al, ~IRQ4_BIT
    out PIC_MASK, al
    mov dx, COM1_IER
    mov al, TRANSMITTER_EMPTY   ; the transmitter is empty: the interrupt comes at once
    out dx, al
    sti

    xor ax, ax
    mov es, ax
    mov bx, [es:TICKS_LOW]
.wait:
    cmp byte [finished], 0
    jne .done
    mov ax, [es:TICKS_LOW]
    sub ax, bx
    cmp ax, WAIT_TICKS
    jb .wait
.done:
    cli
    mov al, [old_mask]
    out PIC_MASK, al
    sti
    mov dx, COM1_MCR
    mov al, [old_mcr]
    out dx, al
    push ds
    mov ax, 2500h + IRQ4_VECTOR
    lds dx, [old_vector]
    int 21h
    pop ds
    mov al, 3
    cmp byte [finished], 0
    je exit_with
    mov al, [result]
    jmp exit_with
usage:
    mov al, 1
    jmp exit_with

device_handler:
    push ax
    push bx
    push dx
    push ds
    push es
    push cs
    pop ds
    mov dx, COM1_IER
    xor al, al                  ; no second interrupt: this one stays in service
    out dx, al
    mov dx, COM1_IIR
    in al, dx
    mov al, [inside]
    call set_marker
    sti
    xor ax, ax
    mov es, ax
    mov bx, [es:TICKS_LOW]
.run:
    cli
    mov al, READ_IN_SERVICE
    out PIC_COMMAND, al
    in al, PIC_COMMAND
    mov ah, al
    mov al, READ_REQUESTS
    out PIC_COMMAND, al
    sti
    test ah, IRQ4_BIT
    jnz .still_in_service
    mov byte [result], 2
.still_in_service:
    mov ax, [es:KEYS_TAIL]
    cmp ax, [es:KEYS_HEAD]
    jne .key_came
    mov ax, [es:TICKS_LOW]
    sub ax, bx
    cmp ax, HANDLER_TICKS
    jb .run
    cmp byte [result], 0
    jne .ended
    mov byte [result], 4
    jmp .ended
.key_came:
    mov [es:KEYS_HEAD], ax          ; taken out: the key was only a signal
.ended:
    cli
    mov al, [after]
    call set_marker
    mov byte [finished], 1
    mov al, END_OF_INTERRUPT
    out PIC_COMMAND, al
    pop es
    pop ds
    pop dx
    pop bx
    pop ax
    iret

%include "command_tail.inc"
%include "bda_marker.inc"

section .data
result   db 0
finished db 0

section .bss
inside     resb 1
after      resb 1
old_mask   resb 1
old_mcr    resb 1
old_vector resd 1
