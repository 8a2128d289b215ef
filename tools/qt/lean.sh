# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# shellcheck disable=SC2034 # lean_off is read by the recipes that source this file
# The parts of Qt the program and its tests never use, left out of every
# cross-built Qt (read by tools/qt/TARGET.sh). The program shows labels,
# line edits, push buttons and message boxes, reads PNG icons, and runs
# its tests offscreen or on the platform's own windowing.
lean_off=(
  # Qt modules and system libraries: none is used, and the static build
  # takes Qt's bundled copies.
  sql network dbus concurrent xml printsupport vulkan tabletevent
  pkg_config zstd icu glib androiddeployqt qmake
  system_zlib system_png system_jpeg system_freetype system_harfbuzz
  system_pcre2 system_doubleconversion system_libb2 system_sqlite system_textmarkdownreader
  # Widgets beyond labels, line edits, buttons and message boxes. Item
  # views, tabs, combo and spin boxes, radio buttons, group boxes, main
  # windows, tool and menu bars and the input dialog stay: the Windows
  # styles and QApplication do not build without them in Qt 6.4.
  columnview listwidget treewidget tablewidget datawidgetmapper completer fscompleter undoview
  graphicsview graphicseffect mdiarea dockwidget statusbar
  calendarwidget datetimeedit fontcombobox lcdnumber dial toolbox splitter splashscreen
  keysequenceedit textbrowser syntaxhighlighter commandlinkbutton progressbar scroller
  colordialog filedialog fontdialog progressdialog errormessage wizard
  # Style sheets, and the CSS parser that they and rich text's style
  # attributes use: the program sets none and shows plain text only.
  style-stylesheet cssparser
  # Gui and core features behind those, or for other kinds of program.
  # XPM stays: the windows platform's cursors and drag and drop use it.
  undocommand undostack undogroup systemtrayicon sessionmanager pdf movie
  filesystemmodel textodfwriter textmarkdownwriter textmarkdownreader
  imageformat_bmp imageformat_ppm imageformat_xbm imageformat_jpeg gif ico jpeg
  mimetype mimetype-database jalalicalendar hijricalendar islamiccivilcalendar
  sharedmemory systemsemaphore filesystemwatcher
  proxymodel sortfilterproxymodel identityproxymodel transposeproxymodel
  concatenatetablesproxymodel stringlistmodel
)
