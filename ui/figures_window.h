// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "figures/web_links.h"
#include "secondary_window.h"
#include "services/endpoints.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QMenu;
class QTableView;

namespace tandora {

class FigureTableModel;
struct PictureCaches;
class RequestLog;
class SetDataCache;
class Texts;
struct collection;
struct figure_entry;

// The minifigure window: the list of the collection's minifigures, beside it the picture, the
// download and links buttons and the details of the chosen figure; below the list the grouping
// switch, the total line and the search field. The main window stays usable while it is shown.
class FiguresWindow final : public SecondaryWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiguresWindow)

public:
    static constexpr QSize content_size{976, 520};
    static constexpr QSize picture_size{184, 240};
    static constexpr int column_count = 7;

    // What the window works with, given once the program's parts exist.
    struct Parts
    {
        const collection &coll;
        const SetDataCache &cache;
        PictureCaches &pictures;
        RequestLog &log;
        // The counted sets of the main list in list order, and whether additional figures join
        // them (the sums do not cover the selection only and no filter hides a set).
        std::function<std::vector<size_t>()> counted_sets;
        std::function<bool()> with_extras;
        // Selects exactly the main list's rows of these set keys.
        std::function<void(const QStringList &set_keys)> select_sets;
        std::function<endpoint_settings()> endpoints;
        std::function<std::vector<web_link>()> links;
        std::function<void(const QString &url)> open_url;
        std::function<void(const QString &path)> open_file;
    };

    FiguresWindow(const Texts &texts, QWidget *main);
    ~FiguresWindow() override;
    void attach(Parts parts);

    // Builds the overview again and fills the list (only while the window is shown).
    void refresh();
    // Sorts, filters and writes the rows, then selects the first.
    void fill_list();
    // Downloads the selected figure's picture (the download button, F5 in the window).
    void download_picture();
    int sort_state() const { return m_sort; }
    FigureTableModel &model() { return *m_model; }
    QMenu *links_menu() const { return m_links_menu; }

    QTableView *figure_list() const { return m_list; }
    QLabel *picture() const { return m_picture; }
    QPushButton *download_button() const { return m_download; }
    QToolButton *links_button() const { return m_links; }
    QPlainTextEdit *details() const { return m_details; }
    QCheckBox *grouping_switch() const { return m_grouping; }
    QLabel *total_line() const { return m_total; }
    QLineEdit *filter_field() const { return m_filter; }
    QToolButton *clear_button() const { return m_clear; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void apply_artwork();
    void fit_columns();
    void paint_filter();
    void show_selection();
    const figure_entry *selected_entry() const;
    void open_links_menu();

    const Texts &m_texts;
    std::unique_ptr<Parts> m_parts;
    FigureTableModel *m_model;
    QTableView *m_list;
    QMenu *m_links_menu;
    QString m_shown_picture;
    int m_sort = 1;
    QLabel *m_picture;
    QPushButton *m_download;
    QToolButton *m_links;
    QPlainTextEdit *m_details;
    QCheckBox *m_grouping;
    QLabel *m_total;
    QLineEdit *m_filter;
    QToolButton *m_clear;
};

} // namespace tandora
