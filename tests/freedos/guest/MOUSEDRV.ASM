; MOUSEDRV: stays resident as a minimal PS/2 mouse driver: it enables the
; keyboard controller's auxiliary port and its interrupt (IRQ 12), tells the
; mouse to report its movements, and in its IRQ 12 handler takes the byte from
; port 60h and ends the interrupt at both interrupt controllers. The bytes it
; takes count up the word at 0040:00F2 for the host.
cpu 8086
org 100h

CONTROLLER_DATA   equ 60h
CONTROLLER_STATUS equ 64h
INPUT_FULL        equ 02h
OUTPUT_FULL       equ 01h
ENABLE_AUX        equ 0A8h
READ_COMMAND_BYTE equ 20h
WRITE_COMMAND_BYTE equ 60h
TO_AUX            equ 0D4h
AUX_INTERRUPT     equ 02h
AUX_DISABLED      equ 20h
ENABLE_REPORTING  equ 0F4h
MASTER_COMMAND    equ 20h
MASTER_MASK       equ 21h
SLAVE_COMMAND     equ 0A0h
SLAVE_MASK        equ 0A1h
END_OF_INTERRUPT  equ 20h
CASCADE_BIT       equ 04h
IRQ12_BIT         equ 10h
IRQ12_VECTOR      equ 74h
BIOS_DATA         equ 40h
MOUSE_BYTES       equ 0F2h

start:
    jmp install

old_mouse: dd 0

mouse:
    push ax
    push ds
    in al, CONTROLLER_DATA
    mov ax, BIOS_DATA
    mov ds, ax
    inc word [MOUSE_BYTES]
    mov al, END_OF_INTERRUPT
    out SLAVE_COMMAND, al
    out MASTER_COMMAND, al
    pop ds
    pop ax
    iret
resident_end:

install:
    mov ax, 3500h + IRQ12_VECTOR
    int 21h
    mov [old_mouse], bx
    mov [old_mouse + 2], es
    mov ax, 2500h + IRQ12_VECTOR
    mov dx, mouse
    int 21h

    cli
    mov al, ENABLE_AUX
    call send_command
    mov al, READ_COMMAND_BYTE
    call send_command
    call wait_output
    in al, CONTROLLER_DATA
    or al, AUX_INTERRUPT
    and al, ~AUX_DISABLED
    mov bl, al
    mov al, WRITE_COMMAND_BYTE
    call send_command
    mov al, bl
    call send_data
    mov al, TO_AUX
    call send_command
    mov al, ENABLE_REPORTING    ; the mouse's acknowledgement comes through IRQ 12
    call send_data
    in al, SLAVE_MASK
    and al, ~IRQ12_BIT
    out SLAVE_MASK, al
    in al, MASTER_MASK
    and al, ~CASCADE_BIT
    out MASTER_MASK, al
    sti

    mov dx, (resident_end - start + 100h + 15) / 16
    mov ax, 3100h
    int 21h

; send_command, send_data: AL to the controller's command or data port once its
; input buffer is empty (a bounded wait).
send_command:
    call wait_input
    out CONTROLLER_STATUS, al
    ret
send_data:
    call wait_input
    out CONTROLLER_DATA, al
    ret

wait_input:
    push ax
    xor cx, cx
.busy:
    in al, CONTROLLER_STATUS
    test al, INPUT_FULL
    loopnz .busy
    pop ax
    ret

wait_output:
    xor cx, cx
.empty:
    in al, CONTROLLER_STATUS
    test al, OUTPUT_FULL
    loopz .empty
    ret
