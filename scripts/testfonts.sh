#!/usr/bin/env bash
# The Chinese faces other desktops ship, for the report font's tests: Noto
# Sans CJK (CFF outlines), Droid Sans Fallback (no Latin letters) and AR PL
# UMing, with DejaVu beside them. Debian's packages are fetched and unpacked
# into a folder of the tests' own, not installed, so the faces the machine
# uses stay those the set-up installs; a font configuration per set of faces
# names them as a desktop with those packages would: the machine's own rules,
# the packages' rules and their folders alone (noto.conf, droid.conf,
# noto-droid.conf, uming.conf, serif.conf with Noto Serif CJK alone, and
# droid-user.conf with a user's rule preferring "DejaVu Sans" for
# monospace, noto-uming-ja.conf with one preferring "Noto Sans CJK JP" for
# sans-serif), or as one without the packages' rules, where fontconfig ranks
# the faces of a collection in the file's order (noto-own.conf,
# noto-droid-own.conf, and noto-user.conf with a user's rule preferring
# "Noto Sans CJK SC" for sans-serif, noto-ja.conf with one preferring the
# Japanese, Korean and traditional Chinese typewriter faces, noto-ja-sans.conf
# the proportional ones, noto-ja-otf.conf the typewriter ones with Noto Sans
# Mono CJK SC in a file of its own). made/ holds faces made from Noto Sans
# Mono CJK SC (scripts/testfaces.py).
set -euo pipefail
cd "$(dirname "$0")/.."
dest="$(realpath -m "${1:-build-fonts}")"
stamp=7   # raised whenever what is written here changes
[ "$(cat "$dest/complete" 2>/dev/null)" = "$stamp" ] && exit 0

packages=(fonts-noto-cjk fonts-droid-fallback fonts-arphic-uming fonts-dejavu-core)
rm -rf "$dest"
mkdir -p "$dest/debs" "$dest/root" "$dest/cache"
fetch() { (cd "$dest/debs" && apt-get download -q "${packages[@]}" >/dev/null 2>&1); }
if ! fetch; then
  apt-get update -qq
  fetch
fi
for deb in "$dest"/debs/*.deb; do
  dpkg-deb -x "$deb" "$dest/root"
done

# The rules a package links into /etc/fonts/conf.d, as files of the unpacked tree.
package_rules() {
  local pkg="$1" deb link target
  deb="$(ls "$dest"/debs/"$pkg"_*.deb)"
  dpkg-deb -c "$deb" | awk '$6 ~ /etc\/fonts\/conf\.d\/./ && $7 == "->" {print $6}' | sort | while read -r link; do
    target="$(readlink "$dest/root/${link#./}")"
    case "$target" in
      /*) echo "$dest/root$target" ;;
      *) echo "$dest/root/etc/fonts/conf.d/$target" ;;
    esac
  done
}

# A folder of the unpacked packages' fonts, or of the faces made here (made/...).
fonts_folder() {
  case "$1" in
    made/*) echo "$dest/$1" ;;
    *) echo "$dest/root/usr/share/fonts/$1" ;;
  esac
}

# write_conf NAME RULES FOLDER... [-- REJECTED-GLOB...]: a FOLDER as
# fonts_folder takes it, a GLOB under the packages' fonts; RULES is "debian"
# (the packages' own rules too) or "own" (the machine's alone); a user's rule
# may come in USER_RULE, fontconfig patterns of faces turned away in
# REJECTED_PATTERNS.
write_conf() {
  local name="$1" rules="$2"; shift 2
  local dirs=() rejected=() conf="$dest/$name.conf" rule
  while [ $# -gt 0 ] && [ "$1" != -- ]; do dirs+=("$1"); shift; done
  [ $# -gt 0 ] && shift && rejected=("$@")
  {
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<fontconfig>'
    for d in "${dirs[@]}" truetype/dejavu; do
      echo "  <dir>$(fonts_folder "$d")</dir>"
    done
    echo "  <cachedir>$dest/cache</cachedir>"
    if [ ${#rejected[@]} -gt 0 ] || [ -n "${REJECTED_PATTERNS:-}" ]; then
      echo '  <selectfont><rejectfont>'
      for glob in "${rejected[@]}"; do
        echo "    <glob>$dest/root/usr/share/fonts/$glob</glob>"
      done
      if [ -n "${REJECTED_PATTERNS:-}" ]; then
        echo "$REJECTED_PATTERNS"
      fi
      echo '  </rejectfont></selectfont>'
    fi
    # A user's rules come in where 50-user.conf reads them.
    local user_rule="${USER_RULE:-}"
    for rule in /etc/fonts/conf.d/*.conf; do
      if [ -n "$user_rule" ] && [[ "$(basename "$rule")" > 50 ]]; then
        echo "$user_rule"
        user_rule=''
      fi
      echo "  <include ignore_missing=\"yes\">$rule</include>"
    done
    [ -n "$user_rule" ] && echo "$user_rule"
    local pkgs=(fonts-dejavu-core)
    [ "$rules" = debian ] && pkgs+=($(printf '%s\n' "${dirs[@]}" | sed -n \
        -e 's#^opentype/noto$#fonts-noto-cjk#p' -e 's#^truetype/droid$#fonts-droid-fallback#p' \
        -e 's#^truetype/arphic$#fonts-arphic-uming#p'))
    for pkg in "${pkgs[@]}"; do
      package_rules "$pkg" | while read -r rule; do
        echo "  <include ignore_missing=\"yes\">$rule</include>"
      done
    done
    echo '</fontconfig>'
  } >"$conf"
  FONTCONFIG_FILE="$conf" fc-cache >/dev/null
}

# Made first: a set may hold them.
mkdir -p "$dest/made"
/usr/bin/python3 scripts/testfaces.py "$dest/root/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc" "$dest/made"

serif='opentype/noto/NotoSerifCJK-*'
sans='opentype/noto/NotoSansCJK-*'
write_conf noto debian opentype/noto
write_conf droid debian truetype/droid
# DejaVu Sans Mono still lends Droid its letters, as the typewriter face.
USER_RULE='  <alias><family>monospace</family><prefer><family>DejaVu Sans</family></prefer></alias>' \
  write_conf droid-user debian truetype/droid
write_conf noto-droid debian opentype/noto truetype/droid
write_conf uming debian truetype/arphic
write_conf serif debian opentype/noto -- "$sans"
write_conf noto-own own opentype/noto
write_conf noto-droid-own own opentype/noto truetype/droid -- "$serif"
# A Japanese desktop's with AR PL UMing beside: Noto Sans CJK JP first for
# sans-serif, then the packages' preferences, AR PL UMing's among them.
USER_RULE='  <alias><family>sans-serif</family><prefer><family>Noto Sans CJK JP</family></prefer></alias>' \
  write_conf noto-uming-ja debian opentype/noto truetype/arphic -- "$serif"
USER_RULE='  <alias><family>sans-serif</family><prefer><family>Noto Sans CJK SC</family></prefer></alias>' \
  write_conf noto-user own opentype/noto -- "$serif"
# A Japanese desktop's: the other regions' typewriter faces of the collection
# first, so that the first few faces with a character are none of them SC.
japanese='  <alias><family>monospace</family><prefer><family>Noto Sans Mono CJK JP</family>
    <family>Noto Sans Mono CJK KR</family><family>Noto Sans Mono CJK TC</family>
    <family>Noto Sans Mono CJK HK</family></prefer></alias>'
USER_RULE="$japanese" write_conf noto-ja own opentype/noto -- "$serif"
# One that prefers the proportional faces even for typewriter text: the
# typewriter faces come after the first few, tied to them by their
# collection alone.
USER_RULE='  <alias><family>monospace</family><prefer><family>Noto Sans CJK JP</family>
    <family>Noto Sans CJK KR</family><family>Noto Sans CJK TC</family>
    <family>Noto Sans CJK HK</family></prefer></alias>' \
  write_conf noto-ja-sans own opentype/noto -- "$serif"
# The Japanese desktop's with Noto Sans Mono CJK SC in a file of its own, as
# Noto's language-specific OpenType files have it, in place of the
# collections' (each holds it at index 7): its family alone ties it to the
# first few faces.
USER_RULE="$japanese" REJECTED_PATTERNS='    <pattern><patelt name="family"><string>Noto Sans Mono CJK SC</string></patelt>
      <patelt name="index"><int>7</int></patelt></pattern>' \
  write_conf noto-ja-otf own opentype/noto made/otf -- "$serif"
rm -rf "$dest/debs"
echo "$stamp" >"$dest/complete"
