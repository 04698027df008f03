/*
 * Builds the layout trees that windows return from layout() and reads facts back out of them. The
 * builders return Node values with their children moved in, so a whole tree is one nested value.
 * tab_order, check_layout and naming_labels each call Form::build_layout() anew. Each walks the
 * tree depth first, a node's own control before its children, with a map keyed by Control* that
 * counts or skips controls already seen.
 */
#include "platform/forms/layout.h"

#include "platform/forms/form.h"

#include <map>

namespace tavolex::forms::layout {

Node::Node(Control& c) : kind(NodeKind::Item), control(&c) {}

namespace {
Node make(NodeKind k, std::vector<Node> children, Control* c = nullptr) {
    Node n;
    n.kind = k;
    n.children = std::move(children);
    n.control = c;
    return n;
}

// Counts every placement, including the frame, tab strip or picture that carries children, so a
// control placed twice ends with 2.
void collect(const Node& n, std::map<Control*, int>& seen) {
    if (n.control) ++seen[n.control];
    for (const auto& c : n.children) collect(c, seen);
}

void in_tab_order(const Node& n, std::vector<Control*>& order, std::map<Control*, int>& seen) {
    // The post-increment pushes a control only the first time it is met; later placements are
    // counted but add nothing. A frame thus comes before its contents.
    if (n.control && !seen[n.control]++) order.push_back(n.control);
    if (n.kind != NodeKind::Grid) {
        for (const auto& c : n.children) in_tab_order(c, order, seen);
        return;
    }
    // Cells are declared row by row; the user reads a grid column by column.
    const std::size_t cols = static_cast<std::size_t>(n.columns);
    for (std::size_t col = 0; col < cols; ++col)
        for (std::size_t i = col; i < n.children.size(); i += cols) in_tab_order(n.children[i], order, seen);
}

// label is passed by reference, so a label ending one row or column can still name a box at the
// start of the next sibling.
void find_names(const Node& n, Control*& label, std::map<Control*, Control*>& names) {
    if (n.kind == NodeKind::Frame || n.kind == NodeKind::Tabs) {
        for (const auto& c : n.children) {
            label = nullptr;  // each frame and page starts afresh
            find_names(c, label, names);
        }
        label = nullptr;
        return;
    }
    // A label names at most one box; any other control that can take focus ends the chain, while
    // controls that cannot take focus leave it standing.
    if (Control* c = n.control) {
        switch (c->kind()) {
            case Kind::Label: label = c; break;
            case Kind::TextBox:
            case Kind::ComboBox:
                if (label) names[c] = label;
                label = nullptr;
                break;
            default:
                if (c->can_take_focus()) label = nullptr;
                break;
        }
    }
    for (const auto& c : n.children) find_names(c, label, names);
}
}  // namespace

Node row(std::vector<Node> children) { return make(NodeKind::Row, std::move(children)); }
Node column(std::vector<Node> children) { return make(NodeKind::Column, std::move(children)); }

Node grid(int columns, std::vector<Node> cells) {
    Node n = make(NodeKind::Grid, std::move(cells));
    // A column count below 1 becomes 1, so the divisions in in_tab_order and grid_by_columns never
    // use zero.
    n.columns = columns < 1 ? 1 : columns;
    return n;
}

Node grid_by_columns(int columns, std::vector<Node> items) {
    columns = columns < 1 ? 1 : columns;
    const std::size_t cols = static_cast<std::size_t>(columns);
    // Example: 5 items in 2 columns give 3 rows. The cells come out as A D / B E / C plus padding,
    // so tab order reads A, B, C, D, E.
    const std::size_t rows = (items.size() + cols - 1) / cols;
    std::vector<Node> cells;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < cols; ++c) {
            const std::size_t i = c * rows + r;
            // The last column is padded with space(0) so that every row has the full number of
            // cells.
            cells.push_back(i < items.size() ? std::move(items[i]) : space(0));
        }
    return grid(columns, std::move(cells));
}

Node sized(Control& c, int width, int height) {
    Node n(c);
    n.width = width;
    n.height = height;
    return n;
}

Node frame(Frame& f, Node content) { return make(NodeKind::Frame, {std::move(content)}, &f); }

Node tabs(TabStrip& t, std::vector<Node> pages) { return make(NodeKind::Tabs, std::move(pages), &t); }

Node overlay(Control& picture, std::vector<Node> placed) { return make(NodeKind::Overlay, std::move(placed), &picture); }

Node at(Control& c, int x, int y, int width, int height) {
    Node n = sized(c, width, height);
    n.x = x;
    n.y = y;
    return n;
}

Node space(int pixels) {
    Node n = make(NodeKind::Space, {});
    n.width = n.height = pixels;
    return n;
}

Node stretch() { return make(NodeKind::Stretch, {}); }

// Controls missing from the layout are appended in declaration order, so every control of the
// window is listed exactly once.
std::vector<Control*> tab_order(Form& f) {
    std::vector<Control*> order;
    std::map<Control*, int> seen;
    in_tab_order(f.build_layout(), order, seen);
    for (Control* c : f.controls())
        if (!seen.count(c)) order.push_back(c);
    return order;
}

std::vector<std::string> check_layout(Form& f) {
    std::map<Control*, int> seen;
    collect(f.build_layout(), seen);
    std::vector<std::string> problems;
    for (Control* c : f.controls()) {
        // Timers and file dialogs need no place. Because they are skipped before the erase, one
        // placed in the layout stays in seen and is reported at the end.
        if (c->kind() == Kind::Timer || c->kind() == Kind::FileDialog) continue;
        auto it = seen.find(c);
        if (it == seen.end()) {
            problems.push_back(c->full_name() + " is not in the layout");
        } else {
            if (it->second > 1) problems.push_back(c->full_name() + " is placed " + std::to_string(it->second) + " times");
            // Erasing what matches this window leaves only controls that the window does not own;
            // these give one message however many there are.
            seen.erase(it);
        }
    }
    if (!seen.empty()) problems.push_back("a control of another window is in the layout");
    return problems;
}

std::map<Control*, Control*> naming_labels(Form& f) {
    std::map<Control*, Control*> names;
    Control* label = nullptr;
    find_names(f.build_layout(), label, names);
    return names;
}

}  // namespace tavolex::forms::layout
