; MARKER FILE: creates the empty FILE. The host polls for it to learn that the
; guest got this far. Exit 0; 1 without a name; 2 when it cannot be created.
cpu 8086
org 100h

start:
    call init_tail
    call next_word
    mov al, 1
    jc exit_with
    mov ah, 3Ch
    xor cx, cx
    int 21h
    jc failed
    mov bx, ax
    mov ah, 3Eh
    int 21h
    jc failed
    mov al, 0
    jmp exit_with
failed:
    mov al, 2
    jmp exit_with

%include "command_tail.inc"
