#!/usr/bin/env python3
"""Writes the fixed batch of solve requests whose answers must never change: every
capability's worked example, jittered copies of it (fixed seed), and requests that must
be refused (missing, unknown, unreadable, zero, negative, huge and non-finite inputs),
plus requests that are not well formed. Usage: make_requests.py package.json > requests.jsonl
The answers file is the output of ov-solve on this batch."""
import ast, json, random, sys

rng = random.Random(20261212)


def example_inputs(example):
    call = ast.parse(example, mode="eval").body
    return call.args[0].value, {kw.arg: ast.literal_eval(kw.value) for kw in call.keywords}


def jitter(v):
    if isinstance(v, bool) or isinstance(v, str):
        return v
    if isinstance(v, int):
        return v + rng.choice([0, 0, 1, -1]) if abs(v) > 2 else v
    if isinstance(v, float):
        return round(v * rng.uniform(0.9, 1.1), rng.choice([3, 6, 12]))
    if isinstance(v, list):
        return [jitter(x) for x in v]
    return v


def replaced(inputs, value):
    name = next(iter(inputs))
    return dict(inputs, **{name: value})


def main():
    package = json.load(open(sys.argv[1]))
    out = []
    for spec in package["procedures"]:
        key, inputs = example_inputs(spec["structured_example"])
        out.append({"key": key, "inputs": inputs})
        for _ in range(4):
            out.append({"key": key, "inputs": {k: jitter(v) for k, v in inputs.items()}})
        out.append({"key": key, "inputs": [[k, v] for k, v in inputs.items()], "target": spec["primary"]})
        out.append({"key": key, "inputs": dict(list(inputs.items())[1:])})
        out.append({"key": key, "inputs": dict(inputs, no_such_input=1)})
        for bad in ["abc", "1/2", "inf", "nan", 0, -1, 1e300, -1e-300, None, True, [], [1e308, -1e308]]:
            out.append({"key": key, "inputs": replaced(inputs, bad)})
    for line in out:
        print(json.dumps(line))
    for text in ['{"key":"no_such_capability","inputs":{}}', '{"key":"npv"}', '{"inputs":{}}', "[]",
                 "not json", '{"key":"npv","inputs":{"rate":0.1,"cash_flows":[-1e400,1]}}',
                 '{"key":"loan_payment","inputs":{"principal":"200000 ","annual_rate":" 6e-2","years":"30"}}',
                 '{"key":"loan_payment","inputs":{"principal":2e5,"annual_rate":0.06,"years":30.0}}',
                 '{"key":"npv","inputs":{"rate":0.1,"cash_flows":"[-1000, 300]"}}',
                 '{"key":"simple_interest","inputs":{"principal":1000,"rate":0.05,"years":3,"years":4}}',
                 '{"key":"simple_interest","inputs":{"principal":"1 000","rate":"5/100","years":"3\\u00a0"}}']:
        print(text)


main()
