// The benchmark document of Zelvo_XML: `items` item elements under one root,
// each with attributes, a comment, an entity, a CDATA section, non-ASCII
// text and a few children; about 530 bytes an item (100,000 items: 50.5 MiB).
#pragma once

#include <cstdio>
#include <string>

namespace bench_xml {

inline constexpr int kItems = 100000;
inline constexpr const char* kLastItemPath = "root/item[100000]/name";

inline std::string MakeDocument(int items) {
    std::string doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE root>\n<root generated=\"bench\">\n";
    doc.reserve(static_cast<size_t>(items) * 530 + 100);
    char buf[1024];
    for (int i = 1; i <= items; ++i) {
        std::snprintf(
            buf, sizeof buf,
            "<item id=\"%d\" sku=\"SKU-%06d\" price=\"%d.%02d\" available=\"%s\">\n"
            "  <!-- item %d: comments are removed before the scan -->\n"
            "  <name>Item %d &amp; Co. caf\xC3\xA9</name>\n"
            "  <desc><![CDATA[<p>Raw <b>markup</b> ]] kept as written, item %d</p>]]></desc>\n"
            "  <text>Lorem ipsum dolor sit amet, consectetur adipiscing elit &lt;%d&gt; sed do "
            "eiusmod tempor \xE4\xB8\xAD\xE6\x96\x87 incididunt ut labore et dolore. "
            "Ut enim ad minim veniam, quis nostrud exercitation ullamco.</text>\n"
            "  <tags><tag>alpha</tag><tag>beta</tag><tag k=\"v%d\"/></tags>\n"
            "</item>\n",
            i, i, i % 1000, i % 100, i % 2 ? "true" : "false", i, i, i, i, i);
        doc += buf;
    }
    doc += "</root>\n";
    return doc;
}

}  // namespace bench_xml
