#pragma once

#include <QPixmap>
#include <QWidget>

namespace viewer {

// The About window: who made the program and with what, over a parchment background with the
// credits banner in its top-left corner. A secondary window (forms::setUpSecondaryWindow): centred
// when first shown, destroyed when it closes.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap background_;
};

extern const QString kAboutCaption;
extern const QString kAboutCredits; // rich text: the first lines beside the banner; %1 is the
                                    // gap in pixels before the lines below it
extern const QString kAboutNotice;

} // namespace viewer
