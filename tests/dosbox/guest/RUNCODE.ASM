; RUNCODE OUTFILE PROGRAM [ARGUMENTS]: runs PROGRAM (a full name such as X.COM; EXEC
; neither searches nor adds an extension), then writes "<exit code> <termination type>"
; as one line to OUTFILE, because the DOSBox process itself always exits 0. The type
; is the one INT 21h 4Dh gives: 0 normal, 1 Ctrl-Break, 2 critical error, 3 resident.
; Exit: the program's code; 255 when it could not be run ("exec failed N" is written
; then, N being the DOS error); 254 for a bad command tail or an unwritable OUTFILE.
cpu 8086
org 100h

EXEC_FAILED equ 255
USAGE_FAILED equ 254
STACK_BYTES equ 512

start:
    mov sp, stack_top
    mov bx, stack_top + 15          ; keep only this program, so EXEC has memory
    mov cl, 4
    shr bx, cl
    mov ah, 4Ah
    int 21h                         ; ES is the PSP at entry
    jc failed

    call init_tail
    call next_word
    jc failed
    mov [out_name], dx
    call next_word
    jc failed
    mov [program], dx

    ; The program's tail: the rest of ours, after a blank as DOS gives it.
    mov di, child_tail + 1
    mov al, ' '
    stosb
.copy:
    lodsb
    cmp al, CR
    je .copied
    or al, al
    jz .copied
    stosb
    jmp .copy
.copied:
    mov byte [di], CR
    mov ax, di
    sub ax, child_tail + 1
    cmp ax, 1                       ; only the added blank: no arguments
    jne .length
    dec ax
    mov byte [child_tail + 1], CR
.length:
    mov [child_tail], al

    ; Its FCBs from its first two words, as COMMAND.COM fills them.
    mov si, child_tail + 1
    mov di, fcb1
    mov ax, 2901h
    int 21h
    mov di, fcb2
    mov ax, 2901h
    int 21h

    mov [exec_tail + 2], cs
    mov [exec_fcb1 + 2], cs
    mov [exec_fcb2 + 2], cs
    mov [saved_sp], sp
    mov [saved_ss], ss
    mov dx, [program]
    mov bx, exec_block
    mov ax, 4B00h
    int 21h
    cli                             ; DOS 2 kept no registers over EXEC
    mov ss, [cs:saved_ss]
    mov sp, [cs:saved_sp]
    sti
    push cs
    pop ds
    push cs
    pop es
    cld
    jc exec_failed

    mov ah, 4Dh
    int 21h
    mov [code], al
    mov di, line
    call put_decimal
    mov al, ' '
    stosb
    mov al, ah
    call put_decimal
    jmp write_line

exec_failed:
    mov byte [code], EXEC_FAILED
    push ax
    mov si, exec_failed_text
    mov di, line
    mov cx, exec_failed_length
    rep movsb
    pop ax
    call put_decimal

write_line:
    mov ax, CR | (0Ah << 8)
    stosw
    mov ah, 3Ch
    xor cx, cx
    mov dx, [out_name]
    int 21h
    jc failed
    mov bx, ax
    mov ah, 40h
    mov cx, di
    sub cx, line
    mov dx, line
    int 21h
    jc failed
    mov ah, 3Eh
    int 21h
    jc failed
    mov al, [code]
    jmp exit_with
failed:
    mov al, USAGE_FAILED
    jmp exit_with

; put_decimal: AL in decimal at DI, DI advanced. Keeps AH.
put_decimal:
    push ax
    mov bl, 10
    xor cx, cx
.divide:
    xor ah, ah
    div bl
    push ax                         ; remainder in AH
    inc cx
    or al, al
    jnz .divide
.emit:
    pop ax
    mov al, ah
    add al, '0'
    stosb
    loop .emit
    pop ax
    ret

%include "command_tail.inc"

exec_failed_text db "exec failed "
exec_failed_length equ $ - exec_failed_text

exec_block:
    dw 0                            ; the program gets a copy of our environment
exec_tail:
    dw child_tail, 0
exec_fcb1:
    dw fcb1, 0
exec_fcb2:
    dw fcb2, 0

section .bss
out_name   resw 1
program    resw 1
saved_sp   resw 1
saved_ss   resw 1
code       resb 1
child_tail resb 128
fcb1       resb 37
fcb2       resb 37
line       resb 32
           resb STACK_BYTES
stack_top:
