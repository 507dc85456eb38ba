#!/bin/sh
# install-deps run by an ordinary user on a machine without sudo, with
# packages missing: it prints the one apt-get line to run as root, exits
# with a failure and calls neither apt-get nor anything else.
# Usage: install-deps-without-sudo-test.sh SCRIPT WORKDIR
set -eu
script=$1
work=$2
rm -rf "$work"
mkdir -p "$work/bin"

# The only programs the script finds: an id that is not root, a dpkg-query
# that knows no package, and an apt-get that records being called.
cat >"$work/bin/id" <<'STUB'
#!/bin/sh
echo 1000
STUB
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$work/bin/apt-get" <<STUB
#!/bin/sh
echo "\$@" >>"$work/apt-get-called"
STUB
chmod +x "$work/bin/"*

status=0
PATH="$work/bin" /bin/sh "$script" >"$work/out" 2>"$work/err" || status=$?

fail() {
    echo "FAIL: $*"
    echo "--- standard output:"; cat "$work/out"
    echo "--- standard error:"; cat "$work/err"
    exit 1
}
[ "$status" -ne 0 ] || fail "exit status 0 although nothing could be installed"
[ ! -e "$work/apt-get-called" ] || fail "apt-get was called: $(cat "$work/apt-get-called")"
[ "$(wc -l <"$work/out")" -eq 1 ] || fail "standard output is not one line"
line=$(cat "$work/out")
case "$line" in
    "apt-get install "*) ;;
    *) fail "the line is not an apt-get install command" ;;
esac
# Every package the script lists is on the line.
for p in $(sed -n '/^PACKAGES="/,/^"/p' "$script" | sed '1d;$d'); do
    case " $line " in
        *" $p "*) ;;
        *) fail "package $p is missing from the line" ;;
    esac
done
echo "install-deps without sudo: $line"
