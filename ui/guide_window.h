// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QTextBrowser;
class QTimer;
class QUrl;

namespace tandora {

class Texts;

// The user guide in a window of the program's own: the Markdown file shown with its pictures,
// its links between sections followed inside the window, links to the web opened by the
// desktop. A window of its own rather than one belonging to the main window, so that the guide
// can be read while the set editor holds the main window.
class GuideWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuideWindow)

public:
    // open_outside: what the desktop opens (web pages, other files).
    GuideWindow(const Texts &texts, std::function<void(const QUrl &)> open_outside,
                QWidget *parent = nullptr);

    // Shows the guide of path, read anew when it is another file than the one shown; an empty
    // path shows that the guide is missing and that it belongs at expected_path.
    void show_guide(const QString &path, const QString &expected_path);

    QTextBrowser *browser() const { return m_browser; }
    const QString &guide_path() const { return m_path; }
    // Follows a link as a click on it does.
    void follow_link(const QUrl &url);
    // Whether a link to "#name" leads somewhere in the shown guide.
    bool has_anchor(const QString &name) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void load(const QString &path);
    // The headings as link targets, named as the guide's table of contents names them, and room
    // between the paragraphs.
    void shape_blocks();
    // The links in the palette's link colour, one that shows on a dark page too.
    void colour_links();
    // Pictures wider than the window are shown at its width.
    void fit_pictures();

    const Texts &m_texts;
    std::function<void(const QUrl &)> m_open_outside;
    QTextBrowser *m_browser;
    QTimer *m_refit;
    QString m_path;
};

// The name a heading is linked by, as the usual Markdown renderers make it: lower case, without
// punctuation, blanks as "-" ("First start: the language" gives "first-start-the-language").
QString heading_anchor(const QString &heading);

} // namespace tandora
