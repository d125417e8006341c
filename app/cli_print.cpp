// SPDX-FileCopyrightText: 2026 Norvanda
// SPDX-License-Identifier: GPL-3.0-or-later
// tandora-cli print: the listed sets on A4 pages, into a PDF file or PNG pages.
#include "cli_support.h"

#include "app/settings_file.h"
#include "core/texts.h"
#include "exchange/print_pages.h"

#include <QFileInfo>
#include <QSize>

#include <memory>
#include <vector>

namespace tandora::cli {

// The user named the output, so files of its names are replaced, always as a whole: a print
// that fails leaves them as they were.
int print(const Options &o, FILE *out, FILE *err)
{
    if (o.positional.size() != 1)
        return fail(err, QStringLiteral("print wants one FILE"));
    if (o.pdf.isEmpty() == o.png.isEmpty())
        return fail(err, QStringLiteral("print wants --pdf OUT or --png BASE"));
    ListedSets listed;
    if (!list_sets(o, false, err, listed))
        return 1;
    const collection &c = listed.coll();
    std::vector<const own_set *> sets;
    sets.reserve(listed.rows.size());
    for (size_t row = 0; row < listed.rows.size(); ++row)
        sets.push_back(&c.sets[listed.rows.set_at(row)]);

    std::unique_ptr<PageSurface> surface;
    QString written;
    if (!o.pdf.isEmpty()) {
        written = o.pdf.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
                      ? o.pdf
                      : o.pdf + QStringLiteral(".pdf");
        surface = std::make_unique<PdfPages>(written, QStringLiteral("Tandora"));
    } else {
        const QString base =
            o.png.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? o.png.chopped(4) : o.png;
        written = png_page_name(base, 1);
        surface = std::make_unique<PngPages>(base);
    }
    // The face of the program's list font; the screen size does not matter for it.
    const Settings settings = read_settings(listed.ctx->folders.settings_file, QSize(1920, 1080));
    const page_footer footer{QFileInfo(listed.ctx->session.file_path()).fileName(),
                             listed.ctx->program.texts().text(u"txt_print_page")};
    const qint64 pages =
        print_sets(*surface, *listed.properties, sets, list_font_family(settings), footer);
    if (pages < 0)
        return fail(err, surface->error());
    line(out, "written", written);
    line(out, "pages", pages);
    return 0;
}

} // namespace tandora::cli
