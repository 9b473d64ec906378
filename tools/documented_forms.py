#!/usr/bin/env python3
# Writes the package's documented questions ("forms") from the capabilities' example
# questions in the model index, the procedures' templates filled with their structured
# examples, and refusals made from them; every SOLVED form and check is solved with
# ov-solve first, and every invalid one must be refused by it.
#
#   tools/documented_forms.py CONTENT_DIR [OV_SOLVE]
#
# CONTENT_DIR holds the model index files (data/model/content/*.json); OV_SOLVE defaults
# to build/tools/ov-solve. Run from the repository root; it rewrites only the "forms"
# member of data/model/package.json.
import json, re, ast, subprocess, sys, glob

PACKAGE = 'data/model/package.json'
CONTENT = sys.argv[1] if len(sys.argv) > 1 else 'data/model/content'
OV_SOLVE = sys.argv[2] if len(sys.argv) > 2 else 'build/tools/ov-solve'
pkg=json.load(open(PACKAGE))
procs={p['key']:p for p in pkg['procedures']}
questions={}
conds={}
for f in sorted(glob.glob(CONTENT + '/*.json')):
    for k,c in json.load(open(f)).get('caps', {}).items():
        questions[k]=c.get('question')
        conds[k]=c.get('conditions',[])

def example_inputs(p):
    call=ast.parse(p['structured_example']).body[0].value
    return {kw.arg: ast.literal_eval(kw.value) for kw in call.keywords}

def solve_many(reqs):
    text='\n'.join(json.dumps(r) for r in reqs)+'\n'
    out=subprocess.run([OV_SOLVE],input=text,capture_output=True,text=True).stdout.splitlines()
    return [json.loads(o) for o in out]

def fmt(x):
    if isinstance(x,bool): return str(x).lower()
    if isinstance(x,int): return str(x)
    r=float('%.12g'%x)
    if r==int(r) and abs(r)<1e15: return str(int(r))
    return repr(r)

def is_fraction_rate(inp, v):
    m=inp['meaning'].lower()
    return isinstance(v,float) and 'percent' not in m and ('decimal' in m or '%' in m) and abs(v)<10

def value_text(inp, v):
    if inp['type'] in ('vector','matrix'): return json.dumps(v).replace(',', ', ').replace(',  ',', ')
    if inp['type'] in ('choice','text'): return str(v)
    if is_fraction_rate(inp, v): return fmt(v*100)+'%'
    return fmt(v)

NUM=re.compile(r'(?<![\w.])[-+]?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?(?![\w.]*\w)')

def number_spans(q):
    return [(m.start(), m.end(), m.group()) for m in NUM.finditer(q)]

def bump(inp, v, pct):
    # a nearby valid value, written like the original
    if isinstance(v,bool): return []
    if isinstance(v,int): return [v+max(1,abs(v)//10), v+1, v+2, max(v-1,0)] if v>=1 else [v+1]
    if pct:
        p=round(v*100,10); return [round((p+1)/100,12), round((p+0.5)/100,12), round((p-0.5)/100,12)]
    return [float('%.6g'%(v*1.1)), float('%.6g'%(v*0.9)), v+1]

def make_checks(key, q, inputs):
    p=procs[key]; ins={i['symbol']:i for i in p['inputs']}
    spans=number_spans(q)
    cands=[]
    for name,v in inputs.items():
        inp=ins.get(name)
        if inp is None or inp['type'] not in ('number','integer',''): continue
        if isinstance(v,(list,str,bool)): continue
        pct=is_fraction_rate(inp,v)
        if any(o!=name and isinstance(w,(int,float)) and not isinstance(w,bool) and abs(w-v)<=1e-9*max(abs(v),1e-300) for o,w in inputs.items()): continue
        shown=fmt(v*100) if pct else fmt(v)
        hits=[s for s in spans if s[2]==shown and (not pct or q[s[1]:s[1]+1]=='%')]
        if len(hits)!=1: continue
        if sum(1 for m in re.finditer(r'\d+(?:\.\d+)?', q) if m.group()==shown.lstrip('-+'))!=1: continue
        if q[:hits[0][0]].endswith('^'): continue
        cands.append((name,hits[0],pct))
    checks=[]
    for name,(a,b,txt),pct in cands:
        v=inputs[name]
        for nv in bump(ins[name],v,pct):
            nt=fmt(nv*100) if pct else fmt(nv)
            if nt==txt: continue
            nq=q[:a]+nt+q[b:]
            ni=dict(inputs); ni[name]=nv
            checks.append({'q':nq,'inputs':ni,'_name':name})
    res=solve_many([{'key':key,'inputs':c['inputs']} for c in checks]) if checks else []
    out=[]; seen=set()
    for c,r in zip(checks,res):
        if r['outcome']!='SOLVED' or c['_name'] in seen: continue
        seen.add(c['_name']); del c['_name']; out.append(c)
    return out[:12]

def fill_template(t, inputs, p):
    ins={i['symbol']:i for i in p['inputs']}
    slots=re.findall(r'\{(\w+)\}',t)
    if set(slots)!=set(inputs) : return None
    return re.sub(r'\{(\w+)\}', lambda m: value_text(ins[m.group(1)], inputs[m.group(1)]), t)

solved=[]; 
for key,q in questions.items():
    solved.append({'q':q,'key':key,'inputs':example_inputs(procs[key]),'outcome':'SOLVED'})
for key,p in procs.items():
    ex=example_inputs(p)
    for t in p['templates']:
        q=fill_template(t,ex,p)
        if q: solved.append({'q':q,'key':key,'inputs':ex,'outcome':'SOLVED'}); break
res=solve_many([{'key':f['key'],'inputs':f['inputs']} for f in solved])
ok=[]
for f,r in zip(solved,res):
    if r['outcome']!='SOLVED': print('NOT SOLVED',f['key'],r['message'],file=sys.stderr); continue
    ok.append(f)
print(len(ok),'solved', file=sys.stderr)

# ---- choose, add checks, refusals -----------------------------------------------------
examples=[f for f in ok if questions.get(f['key'])==f['q']]
templated=[f for f in ok if questions.get(f['key'])!=f['q']]
step=len(templated)/30
templated=[templated[int(i*step)] for i in range(30)]
forms=[]
for f in examples+templated:
    f=dict(f); checks=make_checks(f['key'],f['q'],f['inputs'])
    if checks: f['checks']=checks
    forms.append(f)

COND=re.compile(r'^\s*(-?[\d.]+)?\s*(<=|<)?\s*(\w+)\s*(>=|>|<=|<)?\s*(-?[\d.]+)?\s*$')
invalid=[]
for f in examples+templated+examples+templated+examples:
    if len(invalid)>=76: break
    p=procs[f['key']]; ins={i['symbol']:i for i in p['inputs']}
    q=f['q']
    for c in conds.get(f['key'],[]):
        m=re.match(r'^\s*(\w+)\s*(>=|>)\s*(-?[\d.]+)\s*$',c) 
        if not m or m.group(1) not in f['inputs'] or ins.get(m.group(1),{}).get('type') not in ('number','integer'): continue
        name=m.group(1); v=f['inputs'][name]
        pct=is_fraction_rate(ins[name],v)
        shown=fmt(v*100) if pct else fmt(v)
        spans=[s for s in number_spans(q) if s[2]==shown]
        if len(spans)!=1: continue
        a,b,_=spans[0]
        bad=-abs(v) if v!=0 else -1
        if isinstance(v,int): bad=-abs(v) if v else -1
        same=sum(1 for x in invalid if x['key']==f['key'] and x['q'].startswith(q[:a]))
        if same==1: bad = 0 if m.group(2)=='>' and float(m.group(3))==0 else bad*2
        elif same>1: bad = bad*(same+1)
        bt=fmt(bad*100) if pct else fmt(bad)
        nq=q[:a]+bt+q[b:]
        # a different joining word keeps it from matching the solved form's slots
        k=nq.rfind(', ')
        if k<0 or nq.rfind('[',0,k)>nq.rfind(']',0,k): continue
        nq=nq[:k]+' and '+nq[k+2:]
        ni=dict(f['inputs']); ni[name]=bad
        r=solve_many([{'key':f['key'],'inputs':ni}])[0]
        if r['outcome']!='INVALID_INPUT' or any(x['q']==nq for x in invalid): continue
        invalid.append({'q':nq,'key':f['key'],'inputs':ni,'outcome':'INVALID_INPUT'})
        break
print(len(invalid),'invalid',file=sys.stderr)
needs=[]
for f in examples:
    if len(needs)>=8: break
    q=f['q']; m=re.search(r', (\w+) = [^,]*\.$',q)
    if not m or m.group(1) not in f['inputs']: continue
    if not procs[f['key']]['inputs'][-1]['required']: continue
    nq=q[:m.start()]+'.'
    needs.append({'q':nq,'key':f['key'],'outcome':'NEEDS_INPUT'})
unrec=[{'q':'Hello, how are you today?','outcome':'UNRECOGNIZED_FORMAT'},
       {'q':'Tell me a joke about accountants.','outcome':'UNRECOGNIZED_FORMAT'}]
allforms=forms+invalid+needs+unrec
print(len(forms),len(invalid),len(needs),len(unrec),len(allforms),file=sys.stderr)

# Only the "forms" member is rewritten, so the rest of the file keeps its bytes.
text=open(PACKAGE).read()
body=json.dumps(allforms,indent=2,ensure_ascii=False)
body='\n'.join(('  '+l if i>0 else l) for i,l in enumerate(body.split('\n')))
text=re.sub(r'  "forms": \[.*?\n  \],\n|  "forms": \[\],\n', lambda m: '  "forms": '+body+',\n', text, count=1, flags=re.S)
open(PACKAGE,'w').write(text)
