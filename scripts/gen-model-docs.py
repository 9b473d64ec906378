#!/usr/bin/env python3
"""Writes the model index and the family catalogue from their sources.

Reads data/model/package.json (names, outputs, worked examples) and every
data/model/content/<topic>.json (purposes, equations, formula trees,
conditions, questions, explanation templates) and writes
data/model/index.json and data/model/catalogue.json. Run it after editing a
content file and commit its outputs:

    python3 scripts/gen-model-docs.py

A capability whose content is not written yet is left out of both documents
(and named on standard error), so they stay valid while content is partial.
Content that breaks a rule stops the run with a message naming the
capability; nothing is written then.
"""

import ast
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MODEL_DIR = ROOT / "data" / "model"

DISPLAY = "Economics and Finance"
FIELD = "Economics & Finance"
SUMMARY = ("time value of money, loans and annuities, bonds, stocks and options, "
           "portfolio theory, risk measures, actuarial mathematics, microeconomics, "
           "macroeconomics and econometrics")
# The two capabilities whose answers carry no explanation.
WITHOUT_EXPLANATION = {"bs_greeks", "per_unit_tax"}
CONTENT_MEMBERS = ["purpose", "eq", "math", "conditions", "cond_math", "question", "explain"]
REQUIRED_CONTENT = ["purpose", "eq", "math", "conditions", "question"]


class ContentError(Exception):
    pass


# ---------------------------------------------------------------- formula trees

TEXT_HEADS = {"i", "k", "n", "o", "p", "r", "t"}


def tree_error(node):
    """The first fault of a formula layout tree, depth first, or None."""
    if not isinstance(node, list) or not node or not isinstance(node[0], str):
        return "not a node: " + json.dumps(node, ensure_ascii=False)
    head, args = node[0], node[1:]
    count = len(args)

    def children(*nodes):
        for child in nodes:
            fault = tree_error(child)
            if fault:
                return fault
        return None

    if head == "g":
        if count < 1 or not isinstance(args[0], list):
            return "g: row"
        return children(*args[0])
    if head in TEXT_HEADS:
        return None if count >= 1 and isinstance(args[0], str) else head + ": text"
    if head == "s":
        ok = count >= 1 and isinstance(args[0], (int, float)) and not isinstance(args[0], bool)
        return None if ok else "s: em"
    if head in ("^", "_") and count == 2:
        return children(args[0], args[1])
    if head == "^_" and count == 3:
        return children(*args)
    if head == "a" and count == 2:
        return children(args[1]) if isinstance(args[0], str) else "a: text"
    if head == "f" and count >= 2:
        return children(args[0], args[1])
    if head == "q" and count >= 1:
        return children(*args[:2])
    if head == "L" and count == 3:
        if not isinstance(args[0], str):
            return "L: text"
        return children(*[limit for limit in args[1:] if limit is not None])
    if head == "d" and count == 3:
        if not (isinstance(args[0], str) and isinstance(args[1], str)):
            return "d: text"
        return children(args[2])
    if head == "m" and count >= 3:
        if not isinstance(args[0], list):
            return "m: rows"
        for row in args[0]:
            if not isinstance(row, list):
                return "m: row"
            fault = children(*row)
            if fault:
                return fault
        return None if isinstance(args[1], str) and isinstance(args[2], str) else "m: text"
    return "unknown node %s with %d arguments" % (head, count)


# ------------------------------------------------------------- worked examples

def example_of(structured):
    """Input name to value text, from "solve('key', a=1, b=[1, 2], c='due')"."""
    call = ast.parse(structured, mode="eval").body
    if not isinstance(call, ast.Call) or not call.args:
        raise ContentError("not a structured example: " + structured)
    return {kw.arg: value_text(kw.value, structured) for kw in call.keywords}


def value_text(node, source):
    """A choice as its word, a list as "-1000, 300", a matrix as "[[1, 2], [3, 4]]"."""
    if isinstance(node, ast.Constant) and isinstance(node.value, str):
        return node.value
    if isinstance(node, ast.List) and not any(isinstance(e, ast.List) for e in node.elts):
        return ", ".join(written_text(item, source) for item in node.elts)
    return written_text(node, source)


def written_text(node, source):
    """Numbers as the example writes them; nested lists in brackets."""
    if isinstance(node, ast.List):
        return "[" + ", ".join(written_text(item, source) for item in node.elts) + "]"
    return ast.get_source_segment(source, node)


# ------------------------------------------------------------------- templates

PLACEHOLDER = re.compile(r"\{(in|out|val|unit):([A-Za-z_][A-Za-z0-9_]*)\}")


def template_faults(template, inputs, outputs):
    faults = []
    for kind, name in PLACEHOLDER.findall(template):
        known = {"in": inputs, "out": outputs}.get(kind, inputs | outputs)
        if name not in known:
            faults.append("{%s:%s} names no %s" % (kind, name, "value" if kind in ("val", "unit") else kind + "put"))
    if "{" in PLACEHOLDER.sub("", template):
        faults.append("a brace that is not a placeholder")
    if not any(kind == "out" for kind, _ in PLACEHOLDER.findall(template)):
        faults.append("no {out:...} placeholder")
    return faults


# ------------------------------------------------------------------- checking

def check_capability(key, content, procedure):
    def fail(message):
        raise ContentError("%s: %s" % (key, message))

    unknown = set(content) - set(CONTENT_MEMBERS)
    if unknown:
        fail("unknown members " + ", ".join(sorted(unknown)))
    for member in REQUIRED_CONTENT:
        if member not in content:
            fail("no " + member)
    for member in ("purpose", "question"):
        if not isinstance(content[member], str) or not content[member].strip():
            fail(member + " is not a text")
    eq = content["eq"]
    if not isinstance(eq, list) or not eq or any(
            not (isinstance(p, list) and len(p) == 2 and isinstance(p[0], str)
                 and p[1] in (0, 1, 2)) for p in eq):
        fail("eq must be a list of [text, 0|1|2] pieces")
    fault = tree_error(content["math"])
    if fault:
        fail("math: " + fault)
    conditions = content["conditions"]
    if not conditions or not all(isinstance(c, str) and c for c in conditions):
        fail("conditions must be a non-empty list of texts")
    if "cond_math" in content:
        cond_math = content["cond_math"]
        if not isinstance(cond_math, list) or len(cond_math) != len(conditions):
            fail("cond_math needs one entry per condition")
        if all(tree is None for tree in cond_math):
            fail("cond_math without a tree: leave it out")
        for index, tree in enumerate(cond_math):
            if tree is not None and tree_error(tree):
                fail("cond_math[%d]: %s" % (index, tree_error(tree)))
    inputs = {item["symbol"] for item in procedure["inputs"]}
    outputs = {item["symbol"] for item in procedure["outputs"]}
    explain = content.get("explain")
    if explain is None:
        if key not in WITHOUT_EXPLANATION:
            fail("no explain")
        return
    if key in WITHOUT_EXPLANATION:
        fail("this capability has no explanation")
    if set(explain) != {"short", "standard"}:
        fail("explain needs exactly short and standard")
    for which in ("short", "standard"):
        for fault in template_faults(explain[which], inputs, outputs):
            fail("explain.%s: %s" % (which, fault))


def read_content(procedures):
    """Topic name to {key: content}, from every content file."""
    topics = {}
    for path in sorted((MODEL_DIR / "content").glob("*.json")):
        try:
            document = json.loads(path.read_text(encoding="utf-8"))
        except json.JSONDecodeError as error:
            raise ContentError("%s: %s" % (path.name, error)) from error
        topic = document["topic"]
        slug = topic.lower().replace(" ", "_")
        if path.stem != slug:
            raise ContentError("%s: the topic %r belongs in %s.json" % (path.name, topic, slug))
        for key, content in document["caps"].items():
            procedure = procedures.get(key)
            if procedure is None:
                raise ContentError("%s: %s is not a capability of the package" % (path.name, key))
            if not procedure["topic"].startswith(topic.lower() + " /"):
                raise ContentError("%s: the package files %s under %r" % (path.name, key, procedure["topic"]))
            check_capability(key, content, procedure)
        topics[topic] = document["caps"]
    return topics


# --------------------------------------------------------------------- writing

def capability_entry(key, content, procedure):
    entry = {
        "name": procedure["name"],
        "kind": "procedure",
        "purpose": content["purpose"],
        "eq": content["eq"],
        "conditions": content["conditions"],
        "outputs": [{"symbol": o["symbol"], "meaning": o["meaning"], "unit": ""}
                    for o in procedure["outputs"]],
        "question": content["question"],
        "math": content["math"],
    }
    if "cond_math" in content:
        entry["cond_math"] = content["cond_math"]
    entry["example"] = {name: [text, ""] for name, text in
                        example_of(procedure["structured_example"]).items()}
    return entry


def dumps(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def write_object(members, indent):
    """One member a line, values compact: readable diffs, modest size."""
    pad = " " * indent
    lines = ["%s%s: %s" % (pad, dumps(name), text) for name, text in members]
    return "{\n" + ",\n".join(lines) + "\n" + " " * (indent - 2) + "}"


def build(package, procedures, topics):
    ordered_topics = []
    for topic in sorted(topics, key=str.lower):
        keys = sorted(topics[topic], key=lambda k: (procedures[k]["name"].lower(), k))
        ordered_topics.append((topic, keys))

    caps = [(key, capability_entry(key, topics[topic][key], procedures[key]))
            for topic, keys in ordered_topics for key in keys]
    explain = sorted((key, topics[topic][key]["explain"])
                     for topic, keys in ordered_topics for key in keys
                     if "explain" in topics[topic][key])
    index = write_object([
        ("id", dumps(package["model"])),
        ("dist", dumps(package["distribution"])),
        ("display", dumps(DISPLAY)),
        ("field", dumps(FIELD)),
        ("summary", dumps(SUMMARY)),
        ("version", dumps(package["version"])),
        ("topics", "[\n" + ",\n".join("    " + dumps({"name": t, "caps": keys})
                                      for t, keys in ordered_topics) + "\n  ]"),
        ("caps", write_object([(k, dumps(e)) for k, e in caps], 4)),
        ("explain", write_object([(k, dumps({"short": e["short"], "standard": e["standard"]}))
                                  for k, e in explain], 4)),
    ], 2) + "\n"

    topic_lines = []
    for topic, keys in ordered_topics:
        rows = ",\n".join("      " + dumps([k, procedures[k]["name"], "procedure"]) for k in keys)
        topic_lines.append('    {"name": %s, "caps": [\n%s\n    ]}' % (dumps(topic), rows))
    catalogue = "[\n  " + write_object([
        ("id", dumps(package["model"])),
        ("display", dumps(DISPLAY)),
        ("field", dumps(FIELD)),
        ("summary", dumps(SUMMARY)),
        ("version", dumps(package["version"])),
        ("topics", "[\n" + ",\n".join(topic_lines) + "\n  ]"),
    ], 2).replace("\n", "\n  ") + "\n]\n"
    return index, catalogue


def main():
    package = json.loads((MODEL_DIR / "package.json").read_text(encoding="utf-8"))
    procedures = {p["key"]: p for p in package["procedures"]}
    try:
        topics = read_content(procedures)
        index, catalogue = build(package, procedures, topics)
    except (ContentError, SyntaxError) as error:
        print("gen-model-docs: " + str(error), file=sys.stderr)
        return 1
    written = {key for caps in topics.values() for key in caps}
    missing = [p["key"] for p in package["procedures"] if p["key"] not in written]
    if missing:
        print("gen-model-docs: %d capabilities without content, left out: %s"
              % (len(missing), " ".join(missing)), file=sys.stderr)
    (MODEL_DIR / "index.json").write_text(index, encoding="utf-8")
    (MODEL_DIR / "catalogue.json").write_text(catalogue, encoding="utf-8")
    print("gen-model-docs: %d capabilities in %d topics" % (len(written), len(topics)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
