#!/usr/bin/env bash
# Stages the default program folder beside the executables in BUILD_DIR. Files already there are
# kept as they are: a user's settings, storages, documents and dictionary are never overwritten.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build}
mkdir -p "$out"
# Copy the default data, skipping every file that exists.
cp -rn data/. "$out"/

# The command-line tool beside the folder, or the one VEZDAR_CLI names (the install stages a folder
# of its own).
cli=${VEZDAR_CLI:-$out/vezdar-cli}
if [ ! -x "$cli" ]; then
    echo "stage.sh: $cli is missing; build it first" >&2
    exit 1
fi

mkdir -p "$out/CROS" "$out/SCAN"
# Generated sound files; make-sounds keeps every file that is already there.
"$cli" make-sounds "$out/Sound" >/dev/null

# The default dictionary is built only once: an existing DICT belongs to the user. It is built in a
# scratch folder and moved into place at the end, so an interrupted build never leaves half a DICT.
# The thesaurus and the resources folder can be pointed elsewhere (a test stages small fixtures).
if [ ! -e "$out/DICT" ]; then
    thesaurus=${VEZDAR_STAGE_THESAURUS:-/usr/share/mythes/th_ru_RU_v2.dat}
    res=${VEZDAR_STAGE_RESOURCES:-resources}
    scratch=$(mktemp -d "$out/.dict-build.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    echo "Building the default dictionary from $thesaurus"
    # Words defined by hand in resources/definitions get none of the thesaurus' entries; their own
    # lines are added last, after the supplements of resources/words.
    skip=()
    [ -e "$res/thesaurus-damaged.txt" ] && skip=(--skip "$res/thesaurus-damaged.txt")
    replaced=()
    [ -d "$res/definitions" ] && replaced=(--replaced-by "$res/definitions")
    VEZDAR_HOME="$scratch" "$cli" import-thesaurus "$thesaurus" "${skip[@]}" "${replaced[@]}"
    for words in "$res"/words/*.tsv "$res"/definitions/*.tsv; do
        [ -e "$words" ] || continue
        echo "Adding $words"
        VEZDAR_HOME="$scratch" "$cli" import-words "$words"
    done
    mv "$scratch/DICT" "$out/DICT"
fi
