#!/usr/bin/env bash
# CoreIncludesNoWindowHeader.sh QT_HEADERS CORE_FOLDER...
# Fails, naming the file and line, when a core source includes a header of Qt Gui or Qt Widgets
# (<QWidget>, <QtGui/QColor>, <QtWidgets>...), whether or not the build would find it.
set -euo pipefail
qt_headers=$1
shift
failed=0
while IFS=: read -r file line header; do
  name=${header#QtGui/}
  name=${name#QtWidgets/}
  if [[ $header == QtGui || $header == QtWidgets || $header == QtGui/* || $header == QtWidgets/* ]] \
    || [[ -e $qt_headers/QtGui/$name || -e $qt_headers/QtWidgets/$name ]]; then
    echo "$file:$line: includes <$header>, a window header, in a core folder"
    failed=1
  fi
done < <(grep -rnoE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*<[^>]+>' "$@" \
  | sed -E 's/^([^:]+):([0-9]+):.*<([^>]+)>$/\1:\2:\3/')
exit $failed
