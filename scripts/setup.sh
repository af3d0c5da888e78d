# Shared by ./play and ./check, which source it from the project's root.

# Installs those of the packages in the given lists that are missing.
install_packages() {
    local package missing=() as_root=()
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system. Make sure that you have what $* lists."
        return
    fi
    for package in $(grep -hv '^#' "$@"); do
        dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -x installed >/dev/null ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}"
}

# build PRESET TESTS [TARGET...]: TESTS is ON to build the tests too, or OFF to leave that as it is.
build() {
    local preset=$1 tests=$2 cache=build/$1/CMakeCache.txt
    shift 2
    if [[ ! -f build/$preset/build.ninja ]] || { [[ $tests == ON ]] && ! grep -q '^QUORREL_TESTS:BOOL=ON' "$cache"; }; then
        cmake --preset "$preset" --log-level=WARNING "-DQUORREL_TESTS=$tests"
    fi
    cmake --build --preset "$preset" ${1:+--target} "$@"
}
