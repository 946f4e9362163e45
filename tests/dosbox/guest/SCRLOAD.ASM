; SCRLOAD FILE [PAGE]: reads the 4000 bytes of FILE into the text page, to draw a
; known background. Exit 0; 1 for a missing name or bad page; 2 when the file
; cannot be read; 3 when it is shorter than a page.
cpu 8086
org 100h

start:
    call init_tail
    call next_word
    jc usage
    mov [file_name], dx
    call page_segment
    jc usage
    mov [video], ax

    mov ax, 3D00h                   ; open for reading
    mov dx, [file_name]
    int 21h
    jc read_failed
    mov bx, ax
    mov ah, 3Fh                     ; read straight into video memory
    mov cx, PAGE_BYTES
    xor dx, dx
    push ds
    mov ds, [video]
    int 21h
    pop ds
    jc read_failed
    cmp ax, PAGE_BYTES
    jne short_file
    mov ah, 3Eh
    int 21h
    mov al, 0
    jmp exit_with
usage:
    mov al, 1
    jmp exit_with
read_failed:
    mov al, 2
    jmp exit_with
short_file:
    mov al, 3
    jmp exit_with

%include "command_tail.inc"
%include "text_page.inc"

section .bss
file_name resw 1
video     resw 1
