#pragma once

// What each theme command must give the quest list, the quest text and the custom quest list, as
// one Qt Test table for the theme logic and the main window alike: one column "expected", fetched
// with `QFETCH(themetest::ThemeLook, expected)`.

#include <QMetaType>
#include <QString>
#include <QtTest>

namespace themetest {

struct ThemeLook {
    int theme = 0;       // 1 white .. 4 blue
    bool ticked = false; // the inverse check box
    quint32 back = 0;    // colour values
    quint32 fore = 0;
    QString picture; // the background that shows
    QString number;  // what the hidden theme field Text6 shows
};

} // namespace themetest

Q_DECLARE_METATYPE(themetest::ThemeLook)

namespace themetest {

inline void addThemeLookRows() {
    QTest::addColumn<ThemeLook>("expected");

    const quint32 window = 0x80000005, frame = 0x80000006;
    struct Row {
        int theme;
        const char* name;
        quint32 accent; // the text colour of the inverse look
    };
    for (const Row& row : {Row{1, "white", window}, Row{2, "green", 0x80FF80},
                           Row{3, "red", 0x8080FF}, Row{4, "blue", 0xFF8080}}) {
        const QString picture = QLatin1String(row.name) + QStringLiteral("theme");
        const QString number = QString::number(row.theme);
        QTest::addRow("%s plain", row.name)
            << ThemeLook{row.theme, false, window, frame, picture, number};
        QTest::addRow("%s inverse", row.name)
            << ThemeLook{row.theme, true, frame, row.accent, picture, number};
    }
}

} // namespace themetest
