#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program offscreen for a user
# without a program folder yet: the per-user folder must be made from the installed default data,
# used by vezdar and vezdar-cli alike, and kept as the user changed it on the next start.
set -euo pipefail
build=$1
cmake=${2:-cmake}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; exit 1; }
for f in bin/vezdar bin/vezdar-cli share/applications/vezdar.desktop share/icons/hicolor/scalable/apps/vezdar.svg \
         share/man/man1/vezdar-cli.1 share/vezdar/Vezd.ini share/vezdar/DICT/dict.5 share/vezdar/CROS/GratCROS1.bmp \
         share/vezdar/CROS/Vez.jpg share/vezdar/Sound/Run.wav; do
    [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
if ls -a "$prefix/share/vezdar" | grep -q '^\.dict-build'; then echo "scratch folder installed"; exit 1; fi

run() { env -u VEZDAR_HOME HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" QT_QPA_PLATFORM=offscreen "$@"; }
user=$tmp/data/vezdar

run "$prefix/bin/vezdar" --quit-after-start
[ -f "$user/Vezd.ini" ] || { echo "no per-user folder made"; exit 1; }
cmp "$prefix/share/vezdar/Vezd.ini" "$user/Vezd.ini"
cmp "$prefix/share/vezdar/DICT/dict.5" "$user/DICT/dict.5"
[ ! -e "$prefix/bin/Vezd.ini" ] || { echo "settings written beside the installed program"; exit 1; }

# vezdar-cli works in the same folder: a word added there is found there.
run "$prefix/bin/vezdar-cli" add-word тестслово 'Слово для проверки установки' >/dev/null
run "$prefix/bin/vezdar-cli" lookup тестслово >/dev/null
grep -q тестслово <(iconv -f cp1251 -t utf-8 "$user/DICT/dict.9")
if grep -q тестслово <(iconv -f cp1251 -t utf-8 "$prefix/share/vezdar/DICT/dict.9"); then
    echo "the installed dictionary was changed"; exit 1
fi

# A second start keeps the user's folder as it is.
printf '\r\n; mine\r\n' >>"$user/Vezd.ini"
run "$prefix/bin/vezdar" --quit-after-start
grep -q '; mine' "$user/Vezd.ini"
echo "installed into $prefix; per-user folder $user"
