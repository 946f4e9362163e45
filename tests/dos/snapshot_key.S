/* The F9 snapshot hook on interrupt 16h. Reads (functions 00h and 10h) that return F9
   write the text page of the video base to SHOTnn.BIN and read the next key instead; a
   key check (01h, 11h) that finds F9 waiting takes it out, writes the page and reports
   no key. The program calls DOS from here only while it is itself waiting for a key. */
    .code16
    .section .text.snapshot_key, "ax"

    .set F9, 0x4300
    .set KEYBOARD, 0x16

    /* void install_snapshot_key(uint16_t video_segment), the argument in AX (-mregparm=3) */
    .globl install_snapshot_key
install_snapshot_key:
    movw %ax, video_segment
    pushl %ebx
    pushw %es
    movw $0x3500 + KEYBOARD, %ax
    int $0x21
    movw %bx, previous_keyboard
    movw %es, previous_keyboard + 2
    popw %es
    movw $0x2500 + KEYBOARD, %ax
    movw $keyboard_hook, %dx
    int $0x21
    popl %ebx
    retl

    .globl remove_snapshot_key
remove_snapshot_key:
    pushw %ds
    movw $0x2500 + KEYBOARD, %ax
    ldsw %cs:previous_keyboard, %dx
    int $0x21
    popw %ds
    retl

keyboard_hook:
    cmpb $0x00, %ah
    je read_key
    cmpb $0x10, %ah
    je read_key
    cmpb $0x01, %ah
    je check_key
    cmpb $0x11, %ah
    je check_key
    ljmp *%cs:previous_keyboard

read_key:
    pushw %ax               /* the function, for reading again */
read_again:
    pushfw
    lcall *%cs:previous_keyboard
    cmpw $F9, %ax
    jne read_done
    call write_snapshot
    popw %ax
    pushw %ax
    jmp read_again
read_done:
    addw $2, %sp
    iret

check_key:
    pushfw
    lcall *%cs:previous_keyboard
    jz check_done
    cmpw $F9, %ax
    jne check_done
    movb $0x00, %ah         /* take the F9 out of the buffer */
    pushfw
    lcall *%cs:previous_keyboard
    call write_snapshot
    xorw %ax, %ax           /* sets ZF: no key waiting */
check_done:
    lret $2                 /* with the flags of the check */

/* Writes the 4000 bytes at the video base to the next of SHOT00.BIN to SHOT99.BIN. */
write_snapshot:
    pushaw
    pushw %ds
    pushw %cs
    popw %ds
    movw $0x3C00, %ax
    xorw %cx, %cx
    movw $snapshot_name, %dx
    int $0x21
    jc snapshot_done
    movw %ax, %bx
    movw $4000, %cx
    xorw %dx, %dx
    movw video_segment, %ds
    movb $0x40, %ah
    int $0x21
    pushw %cs
    popw %ds
    movb $0x3E, %ah
    int $0x21
    incb snapshot_units
    cmpb $'9' + 1, snapshot_units
    jne snapshot_done
    movb $'0', snapshot_units
    incb snapshot_tens
snapshot_done:
    popw %ds
    popaw
    ret

    .section .data.snapshot_key, "aw"
previous_keyboard:
    .word 0, 0
video_segment:
    .word 0
snapshot_name:
    .ascii "SHOT"
snapshot_tens:
    .ascii "0"
snapshot_units:
    .asciz "0.BIN"

    .section .note.GNU-stack, "", @progbits
