#pragma once

// What each theme command must give the quest list, the quest text and the custom quest list, as
// one Qt Test table for the theme logic and the main window alike: columns theme (1 white .. 4
// blue), ticked (the inverse check box), back and fore (colour values), picture (the background
// that shows) and number (what the hidden theme field Text6 shows).

#include <QString>
#include <QtTest>

namespace themetest {

inline void addThemeLookRows() {
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<quint32>("back");
    QTest::addColumn<quint32>("fore");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("number");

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
            << row.theme << false << window << frame << picture << number;
        QTest::addRow("%s inverse", row.name)
            << row.theme << true << frame << row.accent << picture << number;
    }
}

} // namespace themetest
