#pragma once

#include <optional>
#include <string>
#include <vector>

// What a figure should come to: a range that its median, or its median over its reference's,
// must fall in, or nothing to meet.
struct Goal {
    std::string text;
    std::optional<double> low;
    std::optional<double> high;
    bool of_ratio = false; // the range is for the ratio to the reference

    static Goal at_most(double limit, const std::string& unit);
    static Goal ratio_at_most(double limit);
    static Goal within(double target, double fraction, const std::string& unit);
    static Goal none() { return {}; }

    bool exists() const { return low || high; }
    bool met_by(double value) const;
};

// One measured figure: its samples over several runs, and those of its reference taken in
// the same run of the bench, if it has one.
struct Figure {
    std::string name;
    std::string unit;
    std::vector<double> samples;
    std::vector<double> reference;
    std::string reference_name;
    Goal goal;
    std::string note; // how to read the figure, printed beneath the table

    bool met() const;
};

double median(std::vector<double> values);

// The figure with its median and spread on one line, for progress while the bench runs.
std::string summary_line(const Figure& figure);

// The final table: figure, median, spread, reference, goal, met or not; then what each
// reference is.
void print_table(const std::vector<Figure>& figures);
