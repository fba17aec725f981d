#pragma once
#include <QWidget>

// Card window (placeholder until its card lands).
class TfrmInterventi : public QWidget {
    Q_OBJECT
public:
    explicit TfrmInterventi(QWidget* parent = nullptr);

public Q_SLOTS:
    // Shows the record at a 1-based position as navigation does; false when it
    // could not be read (the archive error has been shown).
    bool loadRecord(qint64 position);
};
