#!/usr/bin/env bash
# The newest GNU C library a handheld's firmware needs for the port:
#   check-glibc.sh MAX FOLDER
# prints, for every ELF file under FOLDER, the highest GLIBC_ version it asks
# for, and fails when one asks for a version newer than MAX (for example 2.30).
set -euo pipefail

max=$1 folder=$2
newer() { # version version: is the first newer than the second?
    [ "$1" != "$2" ] && [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$1" ]
}

status=0 files=0
while IFS= read -r -d '' file; do
    # ELF files by their magic number, whatever their name.
    [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] || continue
    files=$((files + 1))
    highest=$(objdump -T "$file" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -V | tail -n 1)
    if [ -n "$highest" ] && newer "$highest" "$max"; then
        echo "${file#"$folder"/}: GLIBC_$highest, newer than GLIBC_$max" >&2
        status=1
    else
        echo "${file#"$folder"/}: GLIBC_${highest:-(none)}"
    fi
done < <(find "$folder" -type f -print0 | sort -z)
[ "$files" -gt 0 ] || {
    echo "check-glibc: no ELF file under $folder" >&2
    exit 1
}
exit $status
