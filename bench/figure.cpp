/*
 * Formats and judges bench figures. A Goal holds optional inclusive bounds and the text shown for
 * them; Figure::met applies it to the median of the samples, or to that median over the
 * reference's median when of_ratio is set. summary_line prints one figure for progress, and
 * print_table prints every figure as a fixed-width row, then a legend for those with a reference
 * and the notes.
 */
#include "figure.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

std::string printed(const char* format, double value)
{
    char text[64];
    // snprintf cuts anything longer than 63 characters.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Three significant digits at least, so 0.5 ms and 40 ns read alike.
std::string number(double value)
{
    // Example: 123.456 prints as 123.5, 0.5 as 0.500.
    if (value >= 100)
        return printed("%.1f", value);
    if (value >= 10)
        return printed("%.2f", value);
    return printed("%.3f", value);
}

std::string spread(const std::vector<double>& values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return number(*low) + " - " + number(*high);
}

std::string met_text(const Figure& figure)
{
    // "-" where the goal has no bounds; "NO" is in capitals so a miss stands out.
    if (!figure.goal.exists())
        return "-";
    return figure.met() ? "yes" : "NO";
}

void print_row(const std::string& name, const std::string& middle, const std::string& range,
    const std::string& reference, const std::string& ratio, const std::string& goal, const std::string& met)
{
    // Widths are fixed; longer text pushes the later columns right.
    std::printf("%-50s %9s %19s %9s %6s %17s %4s\n", name.c_str(), middle.c_str(), range.c_str(), reference.c_str(),
        ratio.c_str(), goal.c_str(), met.c_str());
}

} // namespace

Goal Goal::at_most(double limit, const std::string& unit)
{
    // Only high is set: at_most(5, "ms") reads "<= 5 ms" and allows any value up to 5.
    return { "<= " + printed("%g", limit) + " " + unit, std::nullopt, limit };
}

Goal Goal::ratio_at_most(double limit)
{
    // %.2g prints a limit of 1.0 as "1", giving "ratio <= 1".
    return { "ratio <= " + printed("%.2g", limit), std::nullopt, limit, true };
}

Goal Goal::within(double target, double fraction, const std::string& unit)
{
    // Example: within(40, 0.1, "ms") reads "40 ms +-10%" with bounds 36 and 44.
    return { printed("%g", target) + " " + unit + " +-" + printed("%g", fraction * 100) + "%", target * (1 - fraction),
        target * (1 + fraction) };
}

bool Goal::met_by(double value) const
{
    // Both bounds are inclusive, and an absent bound allows anything on its side.
    return (!low || value >= *low) && (!high || value <= *high);
}

bool Figure::met() const
{
    if (!goal.exists())
        return true;
    // A goal with no samples, or a ratio goal with no reference, counts as missed.
    if (samples.empty() || (goal.of_ratio && reference.empty()))
        return false;
    // Example: a median of 12 over a reference median of 10 gives 1.2, which misses
    // ratio_at_most(1.0).
    return goal.met_by(goal.of_ratio ? median(samples) / median(reference) : median(samples));
}

double median(std::vector<double> values)
{
    if (values.empty())
        throw std::logic_error("median of no samples");
    // values is a copy, so sorting leaves the caller's order alone.
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: {1, 2, 3, 10} gives 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string summary_line(const Figure& figure)
{
    std::string line = "  " + figure.name + ": median " + number(median(figure.samples)) + " " + figure.unit
        + ", min - max " + spread(figure.samples) + ", " + std::to_string(figure.samples.size()) + " runs";
    if (!figure.reference.empty())
        line += "; reference median " + number(median(figure.reference)) + " " + figure.unit;
    if (!figure.note.empty())
        line += "\n    " + figure.note;
    return line;
}

void print_table(const std::vector<Figure>& figures)
{
    print_row("figure", "median", "spread (min - max)", "reference", "ratio", "goal", "met");
    std::vector<std::string> legend;
    std::vector<std::string> notes;
    for (const Figure& figure : figures) {
        std::string reference = "-";
        std::string ratio = "-";
        if (!figure.reference.empty()) {
            const double reference_median = median(figure.reference);
            reference = number(reference_median);
            // Example: medians 12 and 10 print as x1.20.
            ratio = "x" + printed("%.2f", median(figure.samples) / reference_median);
            legend.push_back(figure.name + ": " + figure.reference_name + "; min - max " + spread(figure.reference));
        }
        if (!figure.note.empty())
            notes.push_back(figure.name + ": " + figure.note);
        print_row(figure.name + " (" + figure.unit + ")", number(median(figure.samples)), spread(figure.samples),
            reference, ratio, figure.goal.exists() ? figure.goal.text : "-", met_text(figure));
    }
    if (!legend.empty()) {
        std::puts("\nReferences, measured in the same run (ratio: median over the reference's median):");
        for (const std::string& line : legend)
            std::printf("  %s\n", line.c_str());
    }
    if (!notes.empty()) {
        std::puts("\nNotes:");
        for (const std::string& line : notes)
            std::printf("  %s\n", line.c_str());
    }
}
