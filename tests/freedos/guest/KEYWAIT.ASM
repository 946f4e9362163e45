; KEYWAIT WAITING DONE: makes the character WAITING the marker and waits for one
; key with INT 16h 00h, as a program does that reads the keyboard through the
; BIOS (the host opens a pop-up meanwhile). Then asks DOS for the input status
; (INT 21h 0Bh), where DOS looks for a pending Ctrl-Break, and makes DONE the
; marker.
; Exit 0; 1 for a bad command tail; 2 when the key read was the 0000h that the
; BIOS queues for Ctrl-Break.
cpu 8086
org 100h

start:
    call init_tail
    call first_character
    jc usage
    mov [waiting], al
    call first_character
    jc usage
    mov [done], al

    mov al, [waiting]
    call set_marker
    xor ah, ah
    int 16h
    mov [key], ax
    mov ah, 0Bh
    int 21h
    mov al, [done]
    call set_marker
    mov al, 0
    cmp word [key], 0
    jne exit_with
    mov al, 2
    jmp exit_with
usage:
    mov al, 1
    jmp exit_with

%include "command_tail.inc"
%include "bda_marker.inc"

section .bss
waiting resb 1
done    resb 1
key     resw 1
