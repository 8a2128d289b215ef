# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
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
  # Widgets beyond labels, line edits, buttons and message boxes.
  itemviews listview treeview tableview columnview listwidget treewidget tablewidget
  datawidgetmapper completer fscompleter undoview
  graphicsview graphicseffect mdiarea dockwidget mainwindow toolbar menubar statusbar
  calendarwidget datetimeedit spinbox combobox fontcombobox lcdnumber dial
  tabbar tabwidget toolbox splitter stackedwidget splashscreen keysequenceedit
  textbrowser syntaxhighlighter commandlinkbutton radiobutton groupbox progressbar
  scroller
  colordialog filedialog fontdialog inputdialog progressdialog errormessage wizard
  # Gui and core features behind those, or for other kinds of program.
  undocommand undostack undogroup whatsthis systemtrayicon sessionmanager pdf movie
  filesystemmodel standarditemmodel textodfwriter textmarkdownwriter textmarkdownreader
  imageformat_bmp imageformat_ppm imageformat_xbm imageformat_xpm imageformat_jpeg gif ico jpeg
  mimetype mimetype-database jalalicalendar hijricalendar islamiccivilcalendar
  sharedmemory systemsemaphore filesystemwatcher
  proxymodel sortfilterproxymodel identityproxymodel transposeproxymodel
  concatenatetablesproxymodel stringlistmodel
)
