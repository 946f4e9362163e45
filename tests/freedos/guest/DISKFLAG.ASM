; DISKFLAG: what a program sees of its own flags across BIOS disk calls, as one
; does that enables interrupts, calls INT 13h and then waits for the clock.
; First a call that succeeds (reset of drive A:), then one that fails (a read
; from a hard disk the machine does not have); after each the interrupt flag
; must still be set and the carry must say what happened; then the clock must
; tick within a few seconds of the machine's time.
; Exit 0 when all holds; 2 when a call gave interrupts back disabled; 3 when a
; carry was wrong; 4 when no tick came.
cpu 8086
org 100h

INTERRUPT_FLAG equ 0200h
TICKS_LOW      equ 046Ch        ; 0000:046C, the BIOS clock's low word
MISSING_DISK   equ 85h

start:
    sti
    mov ah, 00h                 ; reset drive A:
    mov dl, 00h
    int 13h
    call flags_after            ; CF clear expected
    jc bad_carry

    push ds
    pop es
    mov bx, sector
    mov ax, 0201h               ; read one sector
    mov cx, 0001h
    mov dx, MISSING_DISK        ; head 0, a drive that is not there
    int 13h
    call flags_after
    jnc bad_carry

    xor ax, ax
    mov es, ax
    mov dx, [es:TICKS_LOW]
    mov si, 2000                ; rounds of 65,536 reads: seconds on any machine
.wait:
    xor cx, cx
.spin:
    cmp dx, [es:TICKS_LOW]
    jne ticked
    loop .spin
    dec si
    jnz .wait
    mov al, 4
    jmp exit_with
ticked:
    mov al, 0
    jmp exit_with
bad_carry:
    mov al, 3
    jmp exit_with

; flags_after: ends the program with code 2 when interrupts are disabled; else
; returns with the carry flag the call left.
flags_after:
    pushf
    pop ax
    test ax, INTERRUPT_FLAG
    jz .disabled
    push ax
    popf                        ; the call's flags again, its carry among them
    ret
.disabled:
    mov al, 2
    jmp exit_with

%include "command_tail.inc"

section .bss
sector resb 512
