#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program, installs it into build/run/ and starts it from there. Arguments go to the
# program. The installed copy lies where it cannot write, so its settings and logs go to the
# per-user directory ($XDG_CONFIG_HOME/linkmeter, by default ~/.config/linkmeter), never into
# the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target linkmeter linkmeter_icons
prefix=$PWD/build/run
[ -d "$prefix/bin" ] && chmod u+w "$prefix/bin"
cmake --install build --prefix "$prefix" > /dev/null

# Root writes through any permission, so the prefix is mounted read-only, in a mount namespace
# of the program's own that goes with it (for another user, inside a user namespace). Where
# user namespaces are not allowed, the bin directory loses its write permission instead.
namespace=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || namespace+=(--user --map-root-user)
if "${namespace[@]}" -- true 2> /dev/null; then
  exec "${namespace[@]}" -- sh -c 'mount --bind -o ro "$0" "$0" && exec "$@"' "$prefix" "$prefix/bin/linkmeter" "$@"
fi
chmod a-w "$prefix/bin"
exec "$prefix/bin/linkmeter" "$@"
