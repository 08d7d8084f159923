#!/usr/bin/env bash
# The Chinese faces other desktops ship, for the report font's tests: Noto
# Sans CJK (CFF outlines), Droid Sans Fallback (no Latin letters) and AR PL
# UMing, with DejaVu beside them. Debian's packages are fetched and unpacked
# into a folder of the tests' own, not installed, so the faces the machine
# uses stay those the set-up installs; a font configuration per set of faces
# (noto.conf, droid.conf, noto-droid.conf, uming.conf) names them as a
# desktop with those packages would: the machine's own rules, the packages'
# rules and their folders alone.
set -euo pipefail
cd "$(dirname "$0")/.."
dest="$(realpath -m "${1:-build-fonts}")"
[ -f "$dest/complete" ] && exit 0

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

write_conf() {
  local name="$1"; shift
  local dirs=("$@") conf="$dest/$name.conf" rule
  {
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<fontconfig>'
    for d in "${dirs[@]}" truetype/dejavu; do
      echo "  <dir>$dest/root/usr/share/fonts/$d</dir>"
    done
    echo "  <cachedir>$dest/cache</cachedir>"
    for rule in /etc/fonts/conf.d/*.conf; do
      echo "  <include ignore_missing=\"yes\">$rule</include>"
    done
    for pkg in fonts-dejavu-core $(printf '%s\n' "${dirs[@]}" | sed -n \
        -e 's#^opentype/noto$#fonts-noto-cjk#p' -e 's#^truetype/droid$#fonts-droid-fallback#p' \
        -e 's#^truetype/arphic$#fonts-arphic-uming#p'); do
      package_rules "$pkg" | while read -r rule; do
        echo "  <include ignore_missing=\"yes\">$rule</include>"
      done
    done
    echo '</fontconfig>'
  } >"$conf"
  FONTCONFIG_FILE="$conf" fc-cache >/dev/null
}

write_conf noto opentype/noto
write_conf droid truetype/droid
write_conf noto-droid opentype/noto truetype/droid
write_conf uming truetype/arphic
rm -rf "$dest/debs"
touch "$dest/complete"
