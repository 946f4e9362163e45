/* The first bytes of every COM program: a jump to its start-up stub where DOS loaded it,
   at the end of the file (it is linked to run higher up, once copied). */
    .code16
    .section .entry, "ax"
    .globl program_entry
program_entry:
    jmp transient_stub_load_address

    .section .note.GNU-stack, "", @progbits
