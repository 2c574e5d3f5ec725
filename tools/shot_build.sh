# Sourced by the shot scripts: configure the build folder $build (RelWithDebInfo, ccache when
# there is one) for the parts in $1, and build the targets that follow.
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
shotBuild() {
  local parts=$1
  shift
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKIRN_PARTS="$parts" "${launcher[@]}" >/dev/null
  cmake --build "$build" --target "$@"
}
