; KEYHOLD HOLDING: makes the character HOLDING the marker and keeps interrupts
; disabled for about a second of the timer's counting, as a program does that
; works with interrupts off for a while; a key pressed and released meanwhile
; waits in the keyboard controller, make and break code one behind the other.
; Then it enables interrupts and looks for the key in the BIOS's buffer.
; Exit 0 when a key arrived; 1 for a bad command tail; 2 when it was lost.
cpu 8086
org 100h

PIT_COMMAND   equ 43h
PIT_COUNTER_0 equ 40h
LATCH_0       equ 00h
HOLD_WRAPS    equ 36            ; the counter restarts 18.2 or 36.4 times a second, by its mode
TICKS_LOW     equ 046Ch
WAIT_TICKS    equ 9             ; half a second for the BIOS to take the key

start:
    call init_tail
    call first_character
    jc usage
    mov [holding], al

    cli
    mov al, [holding]
    call set_marker
    call read_counter
    mov bx, ax
    mov cx, HOLD_WRAPS
.hold:
    call read_counter
    cmp ax, bx                  ; the counter counts down; a rise is a restart
    mov bx, ax
    jbe .hold
    loop .hold
    sti

    xor ax, ax
    mov es, ax
    mov dx, [es:TICKS_LOW]
.look:
    mov ah, 01h
    int 16h
    jnz .arrived
    mov ax, [es:TICKS_LOW]
    sub ax, dx
    cmp ax, WAIT_TICKS
    jb .look
    mov al, 2
    jmp exit_with
.arrived:
    xor ah, ah
    int 16h
    mov al, 0
    jmp exit_with
usage:
    mov al, 1
    jmp exit_with

; read_counter: AX = the timer's counter 0.
read_counter:
    mov al, LATCH_0
    out PIT_COMMAND, al
    in al, PIT_COUNTER_0
    mov ah, al
    in al, PIT_COUNTER_0
    xchg al, ah
    ret

%include "command_tail.inc"
%include "bda_marker.inc"

section .bss
holding resb 1
