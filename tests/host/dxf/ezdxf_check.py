"""Independent reader for the drawing-file tests.

  ezdxf_check.py read FILE    audit FILE and print what it holds, one fact a line
  ezdxf_check.py facts FILE   the model-space entities with their rotation (degrees)
                              and their texts and extended-data strings, with the
                              \\U+XXXX escapes decoded
  ezdxf_check.py write FILE   write a drawing with layers, a block with
                              attribute definitions, inserts with attributes and
                              extended data of two applications
"""
import sys

import ezdxf


def read(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("audit-errors %d" % len(auditor.errors))
    for e in auditor.errors:
        print("audit-error %s" % (e.message,))
    print("audit-fixes %d" % len(auditor.fixes))
    for f in auditor.fixes:
        print("audit-fix %s" % (f.message,))
    for layer in doc.layers:
        print("layer %s %d" % (layer.dxf.name, layer.dxf.color))
    for block in doc.blocks:
        if block.name.lower().startswith("*model_space") or block.name.lower().startswith("*paper_space"):
            continue
        path = block.block.dxf.get("xref_path", "")
        print("block %s %d %d %s" % (block.name, block.block.dxf.flags, len(block), path))
    for e in doc.modelspace():
        if e.dxftype() == "INSERT":
            atts = " ".join("%s=%s" % (a.dxf.tag, a.dxf.text) for a in e.attribs)
            print("insert %s %s %s" % (e.dxf.name, e.dxf.layer, atts))
        else:
            print("entity %s %s" % (e.dxftype(), e.dxf.layer))
        for app in sorted(e.xdata.data.keys()) if e.xdata else []:
            items = ",".join(str(v) for _, v in e.get_xdata(app))
            print("xdata %s %s %s" % (e.dxf.handle, app, items))
    for name in doc.layout_names():
        print("layout %s" % name)
    for vp in doc.viewports:
        print("vport %s twist %g" % (vp.dxf.name, vp.dxf.get("view_twist", 0)))


def facts(path):
    doc = ezdxf.readfile(path)
    for e in doc.modelspace():
        line = "%s rotation %.12g" % (e.dxftype(), e.dxf.get("rotation", 0))
        if e.dxftype() == "TEXT":
            line += " text " + ezdxf.decode_dxf_unicode(e.dxf.text)
        print(line)
        for app in sorted(e.xdata.data.keys()) if e.xdata else []:
            for code, v in e.get_xdata(app):
                if code == 1000:
                    print("xdata %s %s" % (app, ezdxf.decode_dxf_unicode(v)))


def write(path):
    doc = ezdxf.new("R2000")
    doc.appids.new("APP_A")
    doc.appids.new("APP_B")
    doc.layers.add("LR7", color=3)
    doc.layers.add("CLR7", color=5)
    blk = doc.blocks.new("TAGBLK", base_point=(0, 0))
    blk.add_line((0, 0), (1, 0))
    blk.add_attdef("TAG1", (1, 0), dxfattribs={"height": 1.0, "prompt": "Tag?"}).dxf.text = "P"
    blk.add_attdef("TAG2", (1, 1), dxfattribs={"height": 1.0, "prompt": "No?"}).dxf.text = "101"
    msp = doc.modelspace()
    ins = msp.add_blockref("TAGBLK", (5, 5), dxfattribs={"layer": "CLR7"})
    ins.add_auto_attribs({"TAG1": "X", "TAG2": "202"})
    ins.set_xdata("APP_A", [(1002, "{"), (1000, "LCC"), (1000, "L-1"), (1002, "}")])
    ins.set_xdata("APP_B", [(1011, (1, 2, 3)), (1070, 7)])
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "LR7"})
    msp.add_circle((2, 2), 1.5, dxfattribs={"layer": "LR7"})
    doc.saveas(path)


if __name__ == "__main__":
    {"read": read, "facts": facts, "write": write}[sys.argv[1]](sys.argv[2])
