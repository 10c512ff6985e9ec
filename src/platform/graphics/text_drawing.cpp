/*
 * Lays text out into lines first and then either measures or paints them, so both give the same
 * breaks. DrawText strips the accelerator marks, layoutLines splits the text into lines, calling
 * wrapParagraph for word wrap, and the painting loop places each line and underlines the
 * accelerator. The accelerator travels as an index, first into the whole stripped text and then
 * into the one line that contains it. IsAccel uses the same stripping, so the key it accepts is
 * the character that gets underlined.
 */
#include "platform/graphics/text_drawing.h"

#include "platform/base/string_list.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>

namespace camar {
namespace {

struct Line {
    QString text;
    qsizetype accel = -1;  // index of the underlined character in this line, or -1
};

// Breaks one paragraph (no line breaks inside) into lines no wider than `width` at spaces.
// The spaces at a break belong to no line.
void wrapParagraph(const QString& text, qsizetype offset, qsizetype accel, const QFontMetrics& metrics, int width,
                   std::vector<Line>& lines) {
    // Positions here count from the paragraph's start while accel counts from the whole text's,
    // hence the offset. With offset 10 and a line from 4 to 8, an accel of 15 lies within 14 to 18
    // and becomes index 1 of the line.
    auto addLine = [&](qsizetype from, qsizetype to) {
        Line line{text.mid(from, to - from), -1};
        if (accel >= offset + from && accel < offset + to) {
            line.accel = accel - offset - from;
        }
        lines.push_back(line);
    };
    qsizetype start = 0;
    while (true) {
        // Grows the line a word at a time. With equally wide characters and room for five, "ab cd
        // ef" accepts "ab" and "ab cd", rejects the whole text, and gives the lines "ab cd" and
        // "ef".
        qsizetype end = start;  // end of the text fitting so far
        qsizetype pos = start;
        while (pos < text.size()) {
            // Spaces ahead of a word are taken together with it, so the measured width includes
            // the gap.
            qsizetype wordEnd = pos;
            while (wordEnd < text.size() && text[wordEnd] == QLatin1Char(' ')) {
                ++wordEnd;
            }
            while (wordEnd < text.size() && text[wordEnd] != QLatin1Char(' ')) {
                ++wordEnd;
            }
            const bool fits = metrics.horizontalAdvance(text.mid(start, wordEnd - start)) <= width;
            // Once something fits, the word that overflows is left for the next line; a first word
            // has nothing before it and is accepted below even if too wide, so each round makes
            // progress.
            if (!fits && end > start) {
                break;
            }
            end = wordEnd;
            pos = wordEnd;
            if (!fits) {
                break;  // a single word wider than the rectangle stands alone
            }
        }
        // An empty paragraph still adds one empty line, which keeps blank lines at full height.
        addLine(start, end);
        while (end < text.size() && text[end] == QLatin1Char(' ')) {
            ++end;
        }
        if (end >= text.size()) {
            return;
        }
        start = end;
    }
}

std::vector<Line> layoutLines(const AcceleratedText& accelerated, const QFontMetrics& metrics, int width,
                              unsigned flags) {
    std::vector<Line> lines;
    if (flags & DT_SINGLELINE) {
        QString text = accelerated.text;
        qsizetype accel = accelerated.accel;
        // Going backward keeps the indexes still to be visited valid after a removal.
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
                text.remove(i, 1);
                // A break removed before the accelerator shifts it: in "a\nbc" with accel 2,
                // dropping index 1 moves it to 1.
                if (accel > i) {
                    --accel;
                }
            }
        }
        lines.push_back({text, accel});
        return lines;
    }
    qsizetype offset = 0;
    const QString& text = accelerated.text;
    while (true) {
        const QRegularExpressionMatch match = lineBreak().match(text, offset);
        const qsizetype end = match.hasMatch() ? match.capturedStart() : text.size();
        const QString paragraph = text.mid(offset, end - offset);
        if (flags & DT_WORDBREAK) {
            wrapParagraph(paragraph, offset, accelerated.accel, metrics, width, lines);
        } else {
            Line line{paragraph, -1};
            // An accelerator that falls on the line break itself belongs to no line and is not
            // underlined.
            if (accelerated.accel >= offset && accelerated.accel < end) {
                line.accel = accelerated.accel - offset;
            }
            lines.push_back(line);
        }
        // The last piece is added before this test, so text that ends in a line break yields a
        // final empty line.
        if (!match.hasMatch()) {
            return lines;
        }
        offset = match.capturedEnd();
    }
}

bool isLatinLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

char32_t latinUpper(char32_t c) { return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c; }

}  // namespace

// A mark always consumes the character after it, which is how a doubled mark yields one literal
// character. "Save && E&xit" gives "Save & Exit" with the accelerator at index 8.
AcceleratedText stripAccelerators(const QString& caption) {
    AcceleratedText result;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            result.text.append(caption[i]);
            continue;
        }
        if (i + 1 >= caption.size()) {
            break;
        }
        ++i;
        if (caption[i] != QLatin1Char('&')) {
            // Taken before the append, so it is the index the character is about to get. A later
            // mark overwrites it.
            result.accel = result.text.size();
        }
        result.text.append(caption[i]);
        if (caption[i].isHighSurrogate() && i + 1 < caption.size()) {
            result.text.append(caption[++i]);
        }
    }
    return result;
}

bool IsAccel(char32_t key, const QString& caption) {
    const AcceleratedText accelerated = stripAccelerators(caption);
    if (accelerated.accel < 0) {
        return false;
    }
    // Conversion to UCS-4 joins a surrogate pair into one code point, so it can equal a char32_t
    // key.
    const char32_t accel = QStringView(accelerated.text).mid(accelerated.accel).toUcs4().value(0);
    // Case is ignored only when both sides are Latin letters; other characters, accented ones
    // included, must match exactly.
    if (isLatinLetter(accel) && isLatinLetter(key)) {
        return latinUpper(accel) == latinUpper(key);
    }
    return accel == key;
}

int DrawText(TCanvas& canvas, const QString& text, QRect& rect, unsigned flags) {
    const QFont font = canvas.Font.ToQFont();
    const QFontMetrics metrics(font);
    const AcceleratedText accelerated = (flags & DT_NOPREFIX) ? AcceleratedText{text, -1} : stripAccelerators(text);
    const std::vector<Line> lines = layoutLines(accelerated, metrics, rect.width(), flags);
    const int lineHeight = metrics.height();
    const int height = lineHeight * static_cast<int>(lines.size());

    // Wrapping has already used the width the rectangle came in with, so under DT_WORDBREAK the
    // caller sets the limit there. The width returned may be smaller, or larger when a single word
    // exceeds it.
    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, metrics.horizontalAdvance(line.text));
        }
        rect.setWidth(widest);
        rect.setHeight(height);
        return height;
    }

    int top = rect.top();
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER) {
            // A rectangle 20 high with a line of 16 starts it 2 below the top; a line of 24 gives
            // -2 and overhangs both edges equally.
            top = rect.top() + (rect.height() - lineHeight) / 2;
        } else if (flags & DT_BOTTOM) {
            // QRect's bottom() is the last row inside, so 1 is added to reach the edge: top 0,
            // height 20 and a line of 16 start at 4.
            top = rect.bottom() + 1 - lineHeight;
        }
    }
    const QRect area = rect;
    const QColor color = colorToQColor(canvas.Font.Color());
    const bool opaque = canvas.Brush.Style != bsClear;
    const QColor background = colorToQColor(canvas.Brush.Color);
    canvas.withPainter([&](QPainter& painter) {
        if (!(flags & DT_NOCLIP)) {
            // Intersecting keeps a clip already set on the painter in force instead of replacing
            // it.
            painter.setClipRect(area, Qt::IntersectClip);
        }
        painter.setPen(color);
        int y = top;
        for (const Line& line : lines) {
            const int width = metrics.horizontalAdvance(line.text);
            int x = area.left();
            if (flags & DT_CENTER) {
                x = area.left() + (area.width() - width) / 2;
            } else if (flags & DT_RIGHT) {
                x = area.left() + area.width() - width;
            }
            // The fill covers just the line's own text width, so the rest of the rectangle keeps
            // what was there.
            if (opaque) {
                painter.fillRect(QRect(x, y, width, lineHeight), background);
            }
            QTextLayout layout(line.text, font);
            QTextOption option;
            option.setTextDirection((flags & DT_RTLREADING) ? Qt::RightToLeft : Qt::LeftToRight);
            option.setWrapMode(QTextOption::NoWrap);
            layout.setTextOption(option);
            if (line.accel >= 0) {
                QTextLayout::FormatRange range;
                range.start = static_cast<int>(line.accel);
                // A character outside the basic plane takes two UTF-16 units, and the underline
                // has to cover both.
                range.length = line.text[line.accel].isHighSurrogate() ? 2 : 1;
                range.format.setFontUnderline(true);
                layout.setFormats({range});
            }
            layout.beginLayout();
            QTextLine textLine = layout.createLine();
            // Alignment is already in x, so the layout line is exactly as wide as its text; a
            // wider one would let right-to-left text shift to its far side.
            textLine.setLineWidth(width);
            textLine.setPosition(QPointF(0, 0));
            layout.endLayout();
            layout.draw(&painter, QPointF(x, y));
            y += lineHeight;
        }
    });
    // This is the height of all lines, even where clipping hid some of them.
    return height;
}

}  // namespace camar
