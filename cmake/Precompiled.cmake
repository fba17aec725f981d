# Precompiled headers: the Qt headers nearly every file includes are parsed
# once per library instead of once per file. The logic library gets the core
# and GUI headers only (it must not see widgets); the window library adds the
# widget headers. The test executables reuse the one
# of the test support library, which adds QtTest.
# Turn off with -DVELORAMA_PCH=OFF to see the real include set of a file.
option(VELORAMA_PCH "Use precompiled headers for the Qt headers" ON)
if(NOT VELORAMA_PCH)
  return()
endif()

set(VELORAMA_PCH_CORE
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash>
    <QList> <QObject> <QSaveFile> <QString> <QStringList> <QStringView>
    <QColor> <QFont> <QImage> <QPainter>
    <algorithm> <functional> <memory> <vector>)
set(VELORAMA_PCH_UI
    <QAbstractButton> <QApplication> <QCheckBox> <QComboBox> <QDialog>
    <QFrame> <QKeyEvent> <QLabel> <QLineEdit> <QMouseEvent> <QPlainTextEdit>
    <QPushButton> <QScreen> <QSvgRenderer> <QWidget>)

target_precompile_headers(velorama_core PRIVATE ${VELORAMA_PCH_CORE})
target_precompile_headers(velorama_ui PRIVATE ${VELORAMA_PCH_CORE} ${VELORAMA_PCH_UI})
# velorama-cli links the logic library only, so it reuses that header.
target_precompile_headers(velorama-cli REUSE_FROM velorama_core)

if(TARGET velorama_testsupport)
  target_precompile_headers(velorama_testsupport PRIVATE
      ${VELORAMA_PCH_CORE} ${VELORAMA_PCH_UI} <QtTest>)
  get_property(test_targets DIRECTORY ${PROJECT_SOURCE_DIR}/tests PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${test_targets})
    if(target MATCHES "^tst_")
      target_precompile_headers(${target} REUSE_FROM velorama_testsupport)
    endif()
  endforeach()
endif()
