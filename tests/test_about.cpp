// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about.h"
#include "core/clock.h"

#include <QTest>

using namespace tandora;

class TestAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aboutBox();
};

void TestAbout::aboutBox()
{
    QCOMPARE(about_title(), QStringLiteral("Tandora 1.21"));
    QCOMPARE(about_text(parse_wall_clock(QStringLiteral("2026-03-04 05:06:07"))),
             QStringLiteral("2019 - 2026\nCompiled: 04.03.2026 05:06:07\n\nLibrary version: L22"));

    // The build date is fixed when the program is built, so it lies in the past.
    const qint64 built = build_date();
    QVERIFY(built > parse_wall_clock(QStringLiteral("2026-01-01 00:00:00")));
    QVERIFY(built <= SystemClock().now() + 60);
    QCOMPARE(about_text(), about_text(built));
}

QTEST_GUILESS_MAIN(TestAbout)
#include "test_about.moc"
