# Sourced by the build scripts: compiles through ccache when it is installed, with paths
# taken relative to the checkout, so that another clone of the project reuses the cache.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
  CCACHE_BASEDIR=$(pwd -P)
  export CCACHE_BASEDIR
  export CCACHE_NOHASHDIR=1
fi
