; KEYSTEP LETTER COUNT: a program that waits for keys over the screen it was given.
; It sets a cursor of lines 1 to 5 at row 20, column 70, then writes <LETTER>0.KEY
; and, after each of COUNT keys (1 to 9) read with INT 16h 00h, <LETTER><n>.KEY: the
; key (scan code high, character low; 0 in file 0), the cursor shape and position as
; INT 10h 03h gives them (CX, DX), and the 4000 bytes of the text page shown. Each
; file is closed before the next key is read, so its appearance tells the host that
; the program has taken the key before and is waiting again.
; Exit 0; 1 for a bad command tail; 2 when a file cannot be written.
cpu 8086
org 100h

CURSOR_SHAPE    equ 0105h
CURSOR_POSITION equ 1446h
MAX_KEYS        equ 9

start:
    call init_tail
    call next_word
    jc usage
    call one_character
    jc usage
    mov [file_name], al
    call next_word
    jc usage
    call one_character
    jc usage
    sub al, '1'
    cmp al, MAX_KEYS - 1
    ja usage
    add al, '1'
    mov [last_digit], al
    call page_segment
    jc usage
    mov [video], ax

    mov ah, 01h
    mov cx, CURSOR_SHAPE
    int 10h
    mov ah, 02h
    xor bh, bh
    mov dx, CURSOR_POSITION
    int 10h
.step:
    call write_state
    jc write_failed
    mov al, [file_name + 1]
    cmp al, [last_digit]
    je .done
    inc byte [file_name + 1]
    xor ah, ah
    int 16h
    mov [state], ax
    jmp .step
.done:
    mov al, 0
    jmp exit_with
usage:
    mov al, 1
    jmp exit_with
write_failed:
    mov al, 2
    jmp exit_with

; one_character: AL = the word at DX when it is a single character, else CF set.
one_character:
    mov bx, dx
    cmp byte [bx + 1], 0
    jne .bad
    mov al, [bx]
    clc
    ret
.bad:
    stc
    ret

; write_state: writes the key in [state], the cursor and the page to file_name. CF set
; on failure.
write_state:
    mov ah, 03h
    xor bh, bh
    int 10h
    mov [state + 2], cx
    mov [state + 4], dx
    mov ah, 3Ch
    xor cx, cx
    mov dx, file_name
    int 21h
    jc .done
    mov bx, ax
    mov ah, 40h
    mov cx, STATE_BYTES
    mov dx, state
    int 21h
    jc .done
    mov ah, 40h
    mov cx, PAGE_BYTES
    xor dx, dx
    push ds
    mov ds, [video]
    int 21h
    pop ds
    jc .done
    mov ah, 3Eh
    int 21h
.done:
    ret

%include "command_tail.inc"
%include "text_page.inc"

file_name  db "?0.KEY", 0
state      dw 0, 0, 0
STATE_BYTES equ $ - state

section .bss
last_digit resb 1
video      resw 1
