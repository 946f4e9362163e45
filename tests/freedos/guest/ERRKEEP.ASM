; ERRKEEP OUTFILE WAITING: opens a file that does not exist, so that DOS records
; an extended error, and reads INT 21h 59h. Then makes the character WAITING the
; marker and waits for a key with INT 16h 00h (the host opens a pop-up meanwhile).
; After the key it reads 59h again and writes both readings to OUTFILE as a line
; of hex words each: "AX BX CH", before then after.
; Exit 0; 1 for a bad command tail; 2 when the file cannot be written; 3 when the
; missing file could be opened.
cpu 8086
org 100h

start:
    call init_tail
    call next_word
    jc usage
    mov [out_name], dx
    call first_character
    jc usage
    mov [waiting], al

    mov ax, 3D00h
    mov dx, missing_name
    int 21h
    jnc opened
    mov di, before
    call read_extended_error
    mov al, [waiting]
    call set_marker
    xor ah, ah
    int 16h
    mov di, after
    call read_extended_error

    mov ah, 3Ch
    xor cx, cx
    mov dx, [out_name]
    int 21h
    jc write_failed
    mov bx, ax
    mov ah, 40h
    mov cx, report_bytes
    mov dx, report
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
opened:
    mov al, 3
    jmp exit_with

; read_extended_error: INT 21h 59h, written as "AX BX CH" hex at DI.
read_extended_error:
    push ds
    push di
    xor bx, bx
    mov ah, 59h
    int 21h
    pop di
    pop ds
    push cx
    push bx
    call hex_word
    inc di
    pop ax
    call hex_word
    inc di
    pop ax
    mov al, ah
    call hex_byte
    ret

; hex_word: AX as four hex digits at DI, DI moved past them.
hex_word:
    push ax
    mov al, ah
    call hex_byte
    pop ax
; hex_byte: AL as two hex digits at DI, DI moved past them.
hex_byte:
    push ax
    mov cl, 4
    shr al, cl
    call hex_digit
    pop ax
hex_digit:
    and al, 0Fh
    add al, '0'
    cmp al, '9'
    jbe .store
    add al, 'A' - '0' - 10
.store:
    mov [di], al
    inc di
    ret

%include "command_tail.inc"
%include "bda_marker.inc"

missing_name db "NOSUCH.FIL", 0

; Filled in by read_extended_error: "AX BX CH" per line.
report:
before db "0000 0000 00", 13, 10
after  db "0000 0000 00", 13, 10
report_bytes equ $ - report

section .bss
out_name resw 1
waiting  resb 1
