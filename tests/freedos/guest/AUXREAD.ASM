; AUXREAD INSIDE AFTER: makes the character INSIDE the marker, reads one byte from
; the standard auxiliary device (COM1) with INT 21h 3Fh, which stays inside DOS
; without its idle call until the byte arrives, then makes AFTER the marker.
; Exit 0; 1 for a bad command tail; 2 when the read fails.
cpu 8086
org 100h

STANDARD_AUX equ 3

start:
    call init_tail
    call first_character
    jc usage
    mov [inside], al
    call first_character
    jc usage
    mov [after], al

    mov al, [inside]
    call set_marker
    mov ah, 3Fh
    mov bx, STANDARD_AUX
    mov cx, 1
    mov dx, received
    int 21h
    jc failed
    mov al, [after]
    call set_marker
    mov al, 0
    jmp exit_with
usage:
    mov al, 1
    jmp exit_with
failed:
    mov al, 2
    jmp exit_with

%include "command_tail.inc"
%include "bda_marker.inc"

section .bss
inside   resb 1
after    resb 1
received resb 1
