#include "SvgParser.h"

#include <cmath>
#include <map>
#include <set>

#include "SvgPathBuilder.h"
#include "SvgStyle.h"
#include "SvgXmlReader.h"

namespace DuiLib {

namespace {

typedef SvgXmlReader::Attributes Attrs;

std::string Attr(const Attrs& attrs, const char* name) {
    for (const auto& kv : attrs)
        if (kv.first == name) return kv.second;
    return std::string();
}

bool HasAttr(const Attrs& attrs, const char* name) {
    for (const auto& kv : attrs)
        if (kv.first == name) return true;
    return false;
}

// Elements whose content is never drawn directly.
bool IsSkippedContainer(const std::string& n) {
    static const std::set<std::string> kSkip = {
        "defs", "clipPath", "mask", "pattern", "symbol", "marker", "linearGradient",
        "radialGradient", "title", "desc", "metadata", "style", "text", "script", "filter",
        "foreignObject", "switch", "use", "image"};
    return kSkip.count(n) != 0;
}

std::vector<std::string> SplitWords(const std::string& s) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t b = s.find_first_not_of(" \t\r\n,", pos);
        if (b == std::string::npos) break;
        size_t e = s.find_first_of(" \t\r\n,", b);
        if (e == std::string::npos) e = s.size();
        out.push_back(s.substr(b, e - b));
        pos = e;
    }
    return out;
}

// Collects the first stop colour of every gradient: gradients are drawn as
// that solid colour (see README.md).
std::map<std::string, unsigned int> CollectGradientColors(const std::string& text) {
    std::map<std::string, unsigned int> colors;
    SvgXmlReader reader(text);
    std::string gradient;
    for (SvgXmlReader::Token t; (t = reader.Next()) != SvgXmlReader::kEof && t != SvgXmlReader::kError;) {
        const std::string& n = reader.Name();
        if (t == SvgXmlReader::kStart && (n == "linearGradient" || n == "radialGradient")) {
            gradient = Attr(reader.Attrs(), "id");
        } else if (t == SvgXmlReader::kStart && n == "stop" && !gradient.empty() && !colors.count(gradient)) {
            std::string color = Attr(reader.Attrs(), "stop-color"), op = Attr(reader.Attrs(), "stop-opacity");
            unsigned int argb = 0xFF000000;
            SvgParseColor(color, &argb);
            float opacity = op.empty() ? 1.0f : SvgParseLength(op, 1.0f, 1.0f);
            std::string s = Attr(reader.Attrs(), "style");
            size_t at = s.find("stop-color:");
            if (at != std::string::npos) SvgParseColor(s.substr(at + 11, s.find(';', at) - at - 11), &argb);
            at = s.find("stop-opacity:");
            if (at != std::string::npos) opacity = SvgParseLength(s.substr(at + 13, s.find(';', at) - at - 13), 1.0f, 1.0f);
            unsigned int a = unsigned(std::lround(((argb >> 24) & 255) * std::fmax(0.0, std::fmin(1.0, opacity))));
            colors[gradient] = (a << 24) | (argb & 0xFFFFFF);
        } else if (t == SvgXmlReader::kEnd && (n == "linearGradient" || n == "radialGradient")) {
            gradient.clear();
        }
    }
    return colors;
}

class Builder {
public:
    explicit Builder(const std::string& text) : m_text(text), m_gradients(CollectGradientColors(text)) {}

    std::unique_ptr<NSVGimage> Run();

private:
    bool SetupRoot(const Attrs& attrs, SvgStyleState* st);
    void ApplyAttributes(const Attrs& attrs, SvgStyleState* st);
    void AddShape(const std::string& name, const Attrs& attrs, const SvgStyleState& st);
    void ResolvePaint(const std::string& url, NSVGpaint* paint);
    float Len(const Attrs& a, const char* n, float ref) { return SvgParseLength(Attr(a, n), ref); }

    const std::string& m_text;
    std::map<std::string, unsigned int> m_gradients;
    std::unique_ptr<NSVGimage> m_image;
    float m_vbWidth = 0, m_vbHeight = 0;
};

bool Builder::SetupRoot(const Attrs& attrs, SvgStyleState* st) {
    std::vector<std::string> vb = SplitWords(Attr(attrs, "viewBox"));
    float vx = 0, vy = 0, vw = 0, vh = 0;
    bool hasViewBox = vb.size() == 4;
    if (hasViewBox) {
        vx = std::strtof(vb[0].c_str(), nullptr);
        vy = std::strtof(vb[1].c_str(), nullptr);
        vw = std::strtof(vb[2].c_str(), nullptr);
        vh = std::strtof(vb[3].c_str(), nullptr);
        if (vw <= 0 || vh <= 0) hasViewBox = false;
    }
    std::string ws = Attr(attrs, "width"), hs = Attr(attrs, "height");
    float w = SvgParseLength(ws, hasViewBox ? vw : 0, hasViewBox ? vw : 0);
    float h = SvgParseLength(hs, hasViewBox ? vh : 0, hasViewBox ? vh : 0);
    if (w <= 0 || h <= 0) return false;
    m_image->width = w;
    m_image->height = h;
    m_vbWidth = hasViewBox ? vw : w;
    m_vbHeight = hasViewBox ? vh : h;
    if (!hasViewBox) return true;
    // preserveAspectRatio: "none", or an alignment with meet (default) or slice.
    std::string par = Attr(attrs, "preserveAspectRatio");
    float sx = w / vw, sy = h / vh;
    if (par.find("none") == std::string::npos) {
        float s = par.find("slice") != std::string::npos ? std::fmax(sx, sy) : std::fmin(sx, sy);
        float ax = par.find("xMin") != std::string::npos ? 0.0f : par.find("xMax") != std::string::npos ? 1.0f : 0.5f;
        float ay = par.find("YMin") != std::string::npos ? 0.0f : par.find("YMax") != std::string::npos ? 1.0f : 0.5f;
        st->xform = SvgMatrix::Translate((w - vw * s) * ax, (h - vh * s) * ay)
                        .Multiply(SvgMatrix::Scale(s, s))
                        .Multiply(SvgMatrix::Translate(-vx, -vy));
    } else {
        st->xform = SvgMatrix::Scale(sx, sy).Multiply(SvgMatrix::Translate(-vx, -vy));
    }
    return true;
}

void Builder::ApplyAttributes(const Attrs& attrs, SvgStyleState* st) {
    float diag = std::sqrt((m_vbWidth * m_vbWidth + m_vbHeight * m_vbHeight) / 2);
    for (const auto& kv : attrs) {
        if (kv.first == "transform") st->xform = st->xform.Multiply(SvgParseTransform(kv.second));
        else if (kv.first == "data-variant") st->variants = SplitWords(kv.second);
        else if (kv.first != "style") st->Apply(kv.first, kv.second, diag);
    }
    // The style attribute wins over presentation attributes.
    st->ApplyStyleAttribute(Attr(attrs, "style"), diag);
}

void Builder::ResolvePaint(const std::string& url, NSVGpaint* paint) {
    if (url.empty()) return;
    auto it = m_gradients.find(url);
    if (it == m_gradients.end()) return;
    paint->kind = SvgPaintKind::Color;
    paint->color = it->second;
}

void Builder::AddShape(const std::string& n, const Attrs& a, const SvgStyleState& st) {
    float W = m_vbWidth, H = m_vbHeight, D = std::sqrt((W * W + H * H) / 2);
    SvgPathBuilder pb;
    if (n == "path") {
        pb.ParsePathData(Attr(a, "d"));
    } else if (n == "rect") {
        float rx = Len(a, "rx", W), ry = Len(a, "ry", H);
        if (!HasAttr(a, "rx")) rx = ry;
        if (!HasAttr(a, "ry")) ry = rx;
        pb.AddRect(Len(a, "x", W), Len(a, "y", H), Len(a, "width", W), Len(a, "height", H), rx, ry);
    } else if (n == "circle") {
        float r = Len(a, "r", D);
        pb.AddEllipse(Len(a, "cx", W), Len(a, "cy", H), r, r);
    } else if (n == "ellipse") {
        pb.AddEllipse(Len(a, "cx", W), Len(a, "cy", H), Len(a, "rx", W), Len(a, "ry", H));
    } else if (n == "line") {
        pb.MoveTo(Len(a, "x1", W), Len(a, "y1", H));
        pb.LineTo(Len(a, "x2", W), Len(a, "y2", H));
    } else if (n == "polyline" || n == "polygon") {
        pb.AddPoints(Attr(a, "points"), n == "polygon");
    } else {
        return;
    }
    NSVGshape shape;
    shape.paths = pb.Take();
    if (shape.paths.empty() || !st.displayed) return;
    shape.id = Attr(a, "id");
    static_cast<SvgShapeStyle&>(shape) = st;
    ResolvePaint(st.fillUrl, &shape.fill);
    ResolvePaint(st.strokeUrl, &shape.stroke);
    m_image->shapes.push_back(std::move(shape));
}

std::unique_ptr<NSVGimage> Builder::Run() {
    SvgXmlReader reader(m_text);
    std::vector<SvgStyleState> stack;
    int skipDepth = 0;  // >0 while inside an element whose content is not drawn
    bool sawRoot = false;
    for (;;) {
        SvgXmlReader::Token t = reader.Next();
        if (t == SvgXmlReader::kError) return nullptr;
        if (t == SvgXmlReader::kEof) break;
        const std::string& name = reader.Name();
        if (t == SvgXmlReader::kEnd) {
            if (skipDepth > 0) --skipDepth;
            else if (!stack.empty()) stack.pop_back();
            continue;
        }
        if (skipDepth > 0 || (sawRoot && stack.empty())) {
            ++skipDepth;
            continue;
        }
        if (!sawRoot) {
            if (name != "svg") return nullptr;
            sawRoot = true;
            m_image.reset(new NSVGimage);
            SvgStyleState root;
            if (!SetupRoot(reader.Attrs(), &root)) return nullptr;
            ApplyAttributes(reader.Attrs(), &root);
            stack.push_back(root);
            continue;
        }
        if (IsSkippedContainer(name)) {
            ++skipDepth;
            continue;
        }
        SvgStyleState st = stack.back();
        if (name == "svg") {  // nested viewport: placed at x, y
            const Attrs& a = reader.Attrs();
            st.xform = st.xform.Multiply(SvgMatrix::Translate(Len(a, "x", m_vbWidth), Len(a, "y", m_vbHeight)));
        }
        ApplyAttributes(reader.Attrs(), &st);
        AddShape(name, reader.Attrs(), st);
        stack.push_back(st);
    }
    if (!sawRoot || !stack.empty()) return nullptr;
    return std::move(m_image);
}

}  // namespace

std::unique_ptr<NSVGimage> SvgParse(const std::string& text) {
    Builder builder(text);
    return builder.Run();
}

}  // namespace DuiLib
