#pragma once
// A float box that keeps the full double it is given (display ranges of data in
// metres are far below any fixed number of decimals) and shows and reads it with "."
// whatever the locale.
#include <QDoubleSpinBox>

class TFloatSpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TFloatSpinEdit(QWidget* parent = nullptr);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
};
