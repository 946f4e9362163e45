/* Start-up of a COM program whose transient part (the installer) is stored after
   the resident image but runs at the start of the working storage, above .bss.
   This stub runs where DOS loaded it; the linker keeps the working storage clear of it. */
    .code16
    .section .transient_stub, "ax"
    .globl transient_start
transient_start:
    /* Copy the transient image up, last byte first: the ranges may overlap. */
    std
    movw $transient_load_end - 1, %si
    movw $transient_end - 1, %di
    movw $transient_size, %cx
    rep movsb
    cld
    movw $transient_running, %ax
    jmp *%ax
    .globl transient_stub_end
transient_stub_end:

    .section .transient_text, "ax"
transient_running:
    /* DOS does not clear memory past the file, and .bss overlays the image's old place. */
    movw $bss_start, %di
    movw $bss_size, %cx
    xorb %al, %al
    rep stosb
    /* The compiled code addresses the stack through ESP. */
    movzwl %sp, %esp
    /* program_main ends the program itself: the working storage it may use
       overlays this code. */
    calll program_main

    .section .note.GNU-stack, "", @progbits
