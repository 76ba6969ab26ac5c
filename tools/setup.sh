# Shared by ./play, ./test and .ci/run, which source it from the repository's root.

# install_missing_packages [play]: all of tools/packages.txt, or with "play" only what the game needs to build and run.
install_missing_packages() {
    local package missing=() as_root=() last=${1:+# Tests and checks}
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system: install the equivalents of tools/packages.txt yourself." >&2
        return
    fi
    for package in $(awk -v last="$last" 'last && $0 == last { exit } /^[^#]/' tools/packages.txt); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    local targets=("${@:-all}")
    # A build that ./play configured before the test libraries were installed has no test targets until it is
    # configured again.
    if [[ ! -f build/$preset/build.ninja ]] || ! ninja -C "build/$preset" -t query "${targets[@]}" >/dev/null 2>&1; then
        cmake --preset "$preset" --log-level=WARNING >/dev/null
    fi
    cmake --build --preset "$preset" --parallel "$(nproc)" --target "${targets[@]}"
}

step() { printf '\n== %s\n' "$*"; }
