# Debian packages the build, the program and the tests need, and a function that installs the
# missing ones. Sourced by quendrel.sh and test.sh.

BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
                qt6-documentation-tools libx11-dev libxcb1-dev trans-de-en wngerman wogerman
                hunspell-de-de fonts-dejavu-core scdoc librsvg2-bin dpkg-dev file
                zlib1g-dev dict-gcide dict-wn fortunes-min fortunes manpages manpages-dev)
RUN_PACKAGES=(qt6-qpa-plugins libqt6svg6 libqt6help6 libqt6sql6-sqlite qt6-translations-l10n
              fonts-liberation2)
TEST_PACKAGES=(libgtest-dev libgmock-dev clang clang-format-14 libclang-rt-14-dev
               xvfb xauth xdotool xclip x11-utils openbox python3
               desktop-file-utils appstream lintian bash-completion pandoc unrtf
               dbus-daemon python3-dbus python3-gi at-spi2-core python3-pyatspi)
TEST_PACKAGES+=(imagemagick)  # the splash test's pictures of the window

ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get install -y --no-install-recommends "${missing[@]}" ||
        { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
}
