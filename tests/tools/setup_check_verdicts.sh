#!/usr/bin/env bash
# The set-up check gives one verdict whatever else a machine has installed: sudo, programs named as
# words of the scripts' text (quoted, commented, in a here-document of settings, a case label, an
# array's element, a function), or another program behind an alternative. It still names a program
# that the scripts call and only another package brings. The machine is made up: a source tree and
# a folder of stand-in programs, dpkg-query, apt-cache and update-alternatives among them, first on
# the path. Usage: setup_check_verdicts.sh <setup_installs_programs.sh> <scratch folder>
set -euo pipefail
check=$1 scratch=$2
rm -rf "$scratch"
tree=$scratch/tree bin=$scratch/bin
mkdir -p "$tree/scripts" "$tree/tests" "$tree/.ci" "$bin/alt"

# The tree: the set-up asks for one package; a script calls "tool", "picked", "$sudo tool" and
# sudo itself.
printf '%s\n' '#!/usr/bin/env bash' '[ "${1:-}" = --packages ] && echo wanted' > "$tree/scripts/setup.sh"
printf '%s\n' '#!/usr/bin/env bash' 'exec tool' > "$tree/.ci/run"
cat > "$tree/tests/calls.sh" << 'SCRIPT'
sudo=""
[ "$(tool -u)" -ne 0 ] && sudo="sudo"
$sudo tool --now
sudo -v
fail() { echo "$*"; exit 1; }
words=$(tool -ne '
  while (/(?:then|sudo|print)\s+/g) {
    print "$1\n";
  }')
echo "The demo is running; its window comes up. $(picked --x)"
tool > settings.conf << CONF
Listen here
quota 10
CONF
case "$1" in
  ci) tool ;;
esac
list=(
  fonts-ipafont-gothic
)
n=$(( (quota + 1) / 2 ))
tool || fail "no tool"
SCRIPT
chmod +x "$tree/scripts/setup.sh" "$tree/.ci/run"

# The stand-ins: every program here is owned by the package of the table, none by the others.
declare -A owner=([tool]=wanted [picked]=wanted [alt/picked-plain]=wanted [alt/picked-extra]=extra)
for word in sudo print Listen quota ci its fail fonts-ipafont-gothic; do owner[$word]=extra; done
for f in "${!owner[@]}"; do printf '#!/bin/sh\n' > "$bin/$f" && chmod +x "$bin/$f"; done
: > "$scratch/owners"
for f in "${!owner[@]}"; do echo "${owner[$f]}: $bin/$f" >> "$scratch/owners"; done
cat > "$bin/dpkg-query" << PROGRAM
#!/bin/sh
[ "\$1" = -S ] || exit 0  # -W: no required base
shift
for path; do awk -v path="\$path" 'substr(\$0, index(\$0, ": ") + 2) == path' "$scratch/owners"; done | grep .
PROGRAM
printf '%s\n' '#!/bin/sh' 'echo wanted' > "$bin/apt-cache"
cat > "$bin/update-alternatives" << PROGRAM
#!/bin/sh
[ "\$2" = picked ] || exit 2
printf '%s\n' "$bin/alt/picked-plain" "$bin/alt/picked-extra"
PROGRAM
chmod +x "$bin/dpkg-query" "$bin/apt-cache" "$bin/update-alternatives"

verdict() { PATH="$bin:$PATH" bash "$check" "$tree" 2>&1; }
failed=0
expect() {  # what: status, then the output's lines
  local what=$1 status=$2 expected=$3 output code=0
  output=$(verdict) || code=$?
  if [ "$code" != "$status" ] || [ "$output" != "$expected" ]; then
    printf 'FAILED %s: status %s, said:\n%s\nwanted status %s, saying:\n%s\n' "$what" "$code" "$output" "$status" "$expected"
    failed=1
  fi
}

expect "every called program from the set-up, many words installed as programs" 0 ""
# sudo is what a user who is not root brings: a root's machine without it gives the same verdict.
mv "$bin/sudo" "$scratch/sudo"
expect "a machine without sudo" 0 ""
mv "$scratch/sudo" "$bin/sudo"
# "picked" is an alternative, a link that no package owns, and leads to the other package's program
# here.
rm "$bin/picked" && ln -s "$bin/alt/picked-extra" "$bin/picked"
sed -i "\|^wanted: $bin/picked\$|d" "$scratch/owners"
expect "an alternative leading to another package's program" 0 ""
# A program that only another package brings is named.
sed -i "s|^wanted: $bin/tool\$|extra: $bin/tool|" "$scratch/owners"
expect "a called program that only another package brings" 1 "tool is not installed by scripts/setup.sh (here it comes from: extra)"
exit $failed
