; KEYECHO READYFILE OUTFILE COUNT: creates READYFILE once it is about to read keys
; (keys the host sends earlier are lost), reads COUNT keys with INT 16h 00h and
; writes their 16-bit values (scan code high, character low) to OUTFILE.
; Exit 0; 1 for a bad command tail; 2 when a file cannot be written.
cpu 8086
org 100h

MAX_KEYS equ 64

start:
    call init_tail
    call next_word
    jc usage
    mov [ready_name], dx
    call next_word
    jc usage
    mov [out_name], dx
    call next_word
    jc usage
    call word_number
    jc usage
    or ax, ax
    jz usage
    cmp ax, MAX_KEYS
    ja usage
    mov [count], ax

    mov dx, [ready_name]
    call create_and_close
    jc write_failed

    mov cx, [count]
    mov di, keys
.read:
    xor ah, ah
    int 16h
    stosw
    loop .read

    mov ah, 3Ch
    xor cx, cx
    mov dx, [out_name]
    int 21h
    jc write_failed
    mov bx, ax
    mov ah, 40h
    mov cx, [count]
    shl cx, 1
    mov dx, keys
    int 21h
    jc write_failed
    mov ah, 3Eh
    int 21h
    jc write_failed
    mov al, 0
    jmp exit_with
usage:
    mov al, 1
    jmp exit_with
write_failed:
    mov al, 2
    jmp exit_with

; create_and_close: creates the empty file named at DX. CF set on failure.
create_and_close:
    mov ah, 3Ch
    xor cx, cx
    int 21h
    jc .done
    mov bx, ax
    mov ah, 3Eh
    int 21h
.done:
    ret

; word_number: the decimal word at DX as AX. CF set when it is not a number below 65536.
word_number:
    push si
    mov si, dx
    xor ax, ax
    cmp byte [si], 0
    je .bad
.digit:
    mov cl, [si]
    or cl, cl
    jz .done
    sub cl, '0'
    cmp cl, 9
    ja .bad
    mov bx, 10
    mul bx
    jc .bad
    xor ch, ch
    add ax, cx
    jc .bad
    inc si
    jmp .digit
.done:
    pop si
    clc
    ret
.bad:
    pop si
    stc
    ret

%include "command_tail.inc"

section .bss
ready_name resw 1
out_name   resw 1
count      resw 1
keys       resw MAX_KEYS
