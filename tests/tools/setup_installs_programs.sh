#!/usr/bin/env bash
# Every program that the scripts and the tests call comes, on a new machine, from what
# scripts/setup.sh installs: one of its packages, a package that they need, or Debian's required
# base. A program that this machine has only because something else brought it would pass every
# other test here and fail them on a new machine. Reads this machine's package data only (no
# network). Usage: setup_installs_programs.sh <source root>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$1"
if ! command -v dpkg-query > /dev/null || ! command -v apt-cache > /dev/null; then
  echo "no Debian package data on this machine"
  exit 77
fi

# The packages a new machine has after the set-up.
mapfile -t wanted < <(scripts/setup.sh --packages)
declare -A have=()
while read -r pkg; do have[$pkg]=1; done < <(
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances "${wanted[@]}" | grep -v '^[[:space:]<]'
  dpkg-query -W -f='${Package} ${Priority} ${Essential}\n' | awk '$2 == "required" || $3 == "yes" { print $1 }')

# The programs called by name in the shell scripts. sudo is none of them: the README names it as
# what a user who is not root needs, and the set-up asks for it only then.
mapfile -t scripts < <(find scripts tests .ci -type f \( -name '*.sh' -o -exec grep -qE '^#!(/usr)?/bin/(env )?(ba)?sh' {} \; \) -print)
names=$(perl "$here/called_programs.pl" "${scripts[@]}" | grep -vx sudo)
# The programs that the tests and the system start by their full path ("/usr/bin/pdftoppm").
paths=$(grep -rhoE --include='*.cpp' --include='*.h' --exclude-dir=build --exclude-dir=.git \
  '"(/usr)?/s?bin/[A-Za-z0-9._+-]+"' . | tr -d '"' | sort -u || true)

# Each caller's files: every program of that name on the path, or the full path named. A name that
# is an alternative counts with each program it may lead to: a new machine has the one it installs.
declare -A files=()
for name in $names; do
  [ "$(type -t "$name")" = file ] || continue  # a builtin, a function, or no program at all
  files[$name]=$( { type -a -P "$name"; update-alternatives --list "$name" 2> /dev/null || true; } | sort -u | tr '\n' ' ')
done
for path in $paths; do [ -e "$path" ] && files[$path]=$path; done
# The names under which dpkg may know a file: /bin and /usr/bin are one folder on a merged system,
# and an alternative's link leads to the program that some package owns.
variants() {
  local p
  for p in "$1" "$(readlink -f "$1")"; do
    case "$p" in /usr/*) echo "$p" "${p#/usr}" ;; *) echo "$p" "/usr$p" ;; esac
  done
}
declare -A owners=()
while IFS= read -r line; do
  [[ $line = diversion* ]] && continue
  for pkg in $(tr -d ',' <<< "${line%%: /*}"); do owners[${line#*: }]+=" ${pkg%%:*}"; done
done < <(for f in ${files[*]}; do variants "$f"; done | tr ' ' '\n' | sort -u | xargs dpkg-query -S 2> /dev/null || true)

status=0
for caller in "${!files[@]}"; do
  from=
  for f in ${files[$caller]}; do
    for v in $(variants "$f"); do
      for pkg in ${owners[$v]:-}; do
        [ -n "${have[$pkg]:-}" ] && continue 4
        [[ " $from " = *" $pkg "* ]] || from+=" $pkg"
      done
    done
  done
  echo "$caller is not installed by scripts/setup.sh (here it comes from:${from:- no package})"
  status=1
done
exit $status
