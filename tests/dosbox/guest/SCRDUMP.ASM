; SCRDUMP [FILE [PAGE]]: writes the 4000 bytes of the text page to FILE (default
; SCREEN.BIN), so the host can compare the screen exactly. Exit 0; 1 for a bad
; page; 2 when the file cannot be written.
cpu 8086
org 100h

start:
    call init_tail
    mov dx, default_name
    call next_word
    mov [file_name], dx
    call page_segment
    jc bad_page
    mov [video], ax

    mov ah, 3Ch                     ; create
    xor cx, cx
    mov dx, [file_name]
    int 21h
    jc write_failed
    mov bx, ax
    mov ah, 40h                     ; write straight from video memory
    mov cx, PAGE_BYTES
    xor dx, dx
    push ds
    mov ds, [video]
    int 21h
    pop ds
    jc write_failed
    cmp ax, PAGE_BYTES
    jne write_failed
    mov ah, 3Eh                     ; close: only then does the host see the data
    int 21h
    jc write_failed
    mov al, 0
    jmp exit_with
bad_page:
    mov al, 1
    jmp exit_with
write_failed:
    mov al, 2
    jmp exit_with

%include "command_tail.inc"
%include "text_page.inc"

default_name db "SCREEN.BIN", 0

section .bss
file_name resw 1
video     resw 1
