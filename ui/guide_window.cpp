// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#include "guide_window.h"

#include "core/texts.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeySequence>
#include <QPalette>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace tandora {

namespace {

// Shows a Markdown guide in a text browser and tunes it for reading: headings get anchors,
// paragraphs get spacing, links get a colour readable on the current palette, and pictures are
// scaled to the viewport width. show_guide loads a file only when the path changed or nothing is
// shown. load then runs shape_blocks, colour_links and fit_pictures in that order. A non-empty
// m_path marks a loaded guide; palette changes, resizes and show_guide recolour or refit only
// then. follow_link scrolls to anchors inside the guide and hands every other link to the
// open_outside callback.
constexpr QSize preferred_size{920, 760};

} // namespace

// Letters, digits, '-' and '_' are kept, each whitespace character becomes '-', and anything else
// is dropped; " Getting Started! " becomes "getting-started". has_anchor and scrollToAnchor match
// names made this way.
QString heading_anchor(const QString &heading)
{
    QString anchor;
    for (const QChar c : heading.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            anchor += c;
        else if (c.isSpace())
            anchor += u'-';
    }
    return anchor;
}

GuideWindow::GuideWindow(const Texts &texts, std::function<void(const QUrl &)> open_outside,
                         QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_texts(texts)
    , m_open_outside(std::move(open_outside))
    , m_browser(new QTextBrowser(this))
    , m_refit(new QTimer(this))
{
    setWindowTitle(texts.text(u"MID_Manual"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Links are followed here: sections inside the window, anything else by the desktop.
    m_browser->setOpenLinks(false);
    m_browser->document()->setUndoRedoEnabled(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &GuideWindow::follow_link);

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // Pictures are fitted once a resize has come to rest, not at every step of a drag.
    m_refit->setSingleShot(true);
    m_refit->setInterval(60);
    connect(m_refit, &QTimer::timeout, this, &GuideWindow::fit_pictures);

    // Capped at nine tenths of the primary screen's free area; an available 1280x800 gives at most
    // 1152x720, so the window opens at 920x720.
    QSize size = preferred_size;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

void GuideWindow::show_guide(const QString &path, const QString &expected_path)
{
    bool loaded = false; // a load colours the links itself
    if (path.isEmpty()) {
        m_path.clear();
        m_browser->setPlainText(m_texts.text(u"txt_guide_missing")
                                    .replace(u'@', QDir::toNativeSeparators(expected_path)));
    } else if (path != m_path || m_browser->document()->isEmpty()) {
        load(path);
        loaded = true;
    }
    show();
    // A hidden window takes on a changed palette only as it is shown again.
    if (!loaded && !m_path.isEmpty())
        colour_links();
    raise();
    activateWindow();
    m_browser->setFocus(Qt::OtherFocusReason);
}

void GuideWindow::load(const QString &path)
{
    m_path = path;
    // As a source, the guide's pictures are found beside it.
    m_browser->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    if (m_browser->document()->isEmpty()) {
        m_path.clear();
        m_browser->setPlainText(
            m_texts.text(u"txt_guide_missing").replace(u'@', QDir::toNativeSeparators(path)));
        return;
    }
    shape_blocks();
    colour_links();
    fit_pictures();
}

void GuideWindow::shape_blocks()
{
    QTextDocument *document = m_browser->document();
    // The paragraph gap is 0.6 of a line; with a line height of 16 pixels it is 9.6.
    const qreal gap = m_browser->fontMetrics().height() * 0.6;
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        const QTextBlockFormat format = block.blockFormat();
        // A block's length counts its closing separator, so an empty heading has length 1 and gets
        // no anchor; the selection stops before that separator.
        if (format.headingLevel() > 0 && block.length() > 1) {
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            QTextCharFormat anchor;
            anchor.setAnchor(true);
            anchor.setAnchorNames({heading_anchor(block.text())});
            cursor.mergeCharFormat(anchor);
        }
        // Paragraphs apart, as a reader of the guide expects; list items, table cells and the
        // lines of a code block stay together.
        if (block.textList() || cursor.currentTable() ||
            format.hasProperty(QTextFormat::BlockCodeFence))
            continue;
        QTextBlockFormat spaced;
        spaced.setBottomMargin(gap);
        if (format.headingLevel() > 0)
            spaced.setTopMargin(gap);
        cursor.mergeBlockFormat(spaced);
    }
}

void GuideWindow::colour_links()
{
    // The links were coloured as the palette was when the guide was read; a dark palette that
    // keeps the light one's dark blue would hide them.
    const QPalette &colours = palette();
    QColor link = colours.color(QPalette::Link);
    // The link colour is replaced only when both the base and the link colour are dark (grey value
    // below 128).
    if (qGray(colours.color(QPalette::Base).rgb()) < 128 && qGray(link.rgb()) < 128)
        link = QColor(120, 170, 255);
    QTextDocument *document = m_browser->document();
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref().isEmpty())
                continue;
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat coloured;
            coloured.setForeground(link);
            cursor.mergeCharFormat(coloured);
        }
    }
}

void GuideWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_path.isEmpty())
        colour_links();
}

bool GuideWindow::has_anchor(const QString &name) const
{
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && format.anchorNames().contains(name))
                return true;
        }
    }
    return false;
}

void GuideWindow::follow_link(const QUrl &url)
{
    // A link such as "#install" has no path, only a fragment, and scrolls within the guide.
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        m_browser->scrollToAnchor(url.fragment());
        return;
    }
    // A relative path such as "notes.txt" is resolved against the guide's folder; with no guide
    // loaded, the URL is passed on unchanged.
    if (url.isRelative() && !m_path.isEmpty()) {
        // Another file beside the guide.
        m_open_outside(QUrl::fromLocalFile(QFileInfo(m_path).dir().filePath(url.path())));
        return;
    }
    m_open_outside(url);
}

void GuideWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Each resize restarts the single-shot timer, so fit_pictures runs once, 60 ms after the last
    // resize.
    if (!m_path.isEmpty())
        m_refit->start();
}

void GuideWindow::fit_pictures()
{
    QTextDocument *document = m_browser->document();
    const QDir folder = QFileInfo(m_path).dir();
    // The width is the viewport width minus the document margin on both sides and 8 more, never
    // below 80; a 700-pixel viewport with margin 4 gives 684.
    const int room =
        std::max(m_browser->viewport()->width() - 2 * int(document->documentMargin()) - 8, 80);
    struct picture
    {
        int position;
        QTextImageFormat format;
    };
    // Positions and formats are collected first and changed afterwards, so rewriting formats does
    // not disturb the walk over fragments.
    std::vector<picture> pictures;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                pictures.push_back({fragment.position(), fragment.charFormat().toImageFormat()});
        }
    }
    QTextCursor cursor(document);
    for (picture &p : pictures) {
        const QUrl name(p.format.name());
        // A picture name that is not a local file URL is taken as a path relative to the guide's
        // folder.
        const QString file = name.isLocalFile() ? name.toLocalFile() : folder.filePath(name.path());
        const QSize natural = QImageReader(file).size();
        // Pictures whose size cannot be read keep their format unchanged.
        if (!natural.isValid() || natural.width() <= 0)
            continue;
        // Pictures are only shrunk, never enlarged; 1200x600 in a room of 684 becomes 684x342.
        const int width = std::min(natural.width(), room);
        // Skipping pictures already at the target width avoids relayout when the width has not
        // changed.
        if (qRound(p.format.width()) == width)
            continue;
        p.format.setWidth(width);
        p.format.setHeight(double(natural.height()) * width / natural.width());
        cursor.setPosition(p.position);
        // A picture occupies exactly one character position, so this selects just that picture.
        cursor.setPosition(p.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(p.format);
    }
}

} // namespace tandora
