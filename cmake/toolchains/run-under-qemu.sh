#!/bin/sh
# Runs an ARM program of the cross builds under qemu-user:
#   run-under-qemu.sh PROGRAM [ARGS...]
# The program sees this script as its argv[0] and itself in
# DOCKVOLT_QEMU_PROGRAM, so when it starts itself again by argv[0] (as
# GoogleTest's death tests do) it comes back here and runs under qemu again,
# where the machine has no binfmt_misc handler for ARM programs.
set -eu
if [ -n "${DOCKVOLT_QEMU_PROGRAM:-}" ] && [ "${1:-}" != "$DOCKVOLT_QEMU_PROGRAM" ]; then
    set -- "$DOCKVOLT_QEMU_PROGRAM" "$@"
fi
program=$1
shift
# The ELF header's machine: 0xb7 is aarch64, 0x28 is 32-bit ARM.
case $(od -An -tx1 -j18 -N1 "$program" | tr -d ' ') in
b7) qemu=qemu-aarch64-static ;;
28) qemu=qemu-arm-static ;;
*)
    echo "run-under-qemu: not an ARM program: $program" >&2
    exit 126
    ;;
esac
DOCKVOLT_QEMU_PROGRAM=$program
export DOCKVOLT_QEMU_PROGRAM
exec "$qemu" -0 "$0" "$program" "$@"
