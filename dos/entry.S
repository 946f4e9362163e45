/* The first bytes of every COM program: a jump to its start-up code at the end of the file. */
    .code16
    .section .entry, "ax"
    .globl program_entry
program_entry:
    jmp transient_start

    .section .note.GNU-stack, "", @progbits
