#!/usr/bin/env bash
# Runs the desktop program in a virtual X server and checks it as a user would see it:
# the answer of a capability and its figures appear in the light and the dark theme, the
# window carries the application's class, keyboard input (Ctrl+K, a search, Enter to open
# and compute, a burst of typing) reaches it, a question in Cyrillic is drawn in its own
# letters, a question that lacks inputs opens its page at the top with the empty field
# focused, the rate field takes "6.5%", and without a display it says so, alone, and
# fails; then, under a window manager, lists pasted with line breaks or tabs keep their
# items (an empty one refused, the field outlined), a question pasted in lines keeps its
# list, each Copy button copies its own value, Tab leads from the overview to the question
# box, and keys typed in one burst with Tabs reach the fields they were meant for.
# Screenshots are left in $OUT (default build/window-test).
#
# Usage: scripts/window-test.sh [path/to/orvane]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM=${1:-$ROOT/build/desktop/orvane}
OUT=${OUT:-$ROOT/build/window-test}
TIMEOUT=${WINDOW_TEST_TIMEOUT:-90}  # seconds for each wait; generous for slow machines
mkdir -p "$OUT"

XVFB_PID=""
APP_PID=""
WM_PID=""
SMALL_XVFB_PID=""
cleanup() {
  [[ -n ${CLIP_PID:-} ]] && kill "$CLIP_PID" 2>/dev/null || true
  [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null || true
  [[ -n $WM_PID ]] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null || true
  [[ -n $SMALL_XVFB_PID ]] && kill "$SMALL_XVFB_PID" 2>/dev/null && wait "$SMALL_XVFB_PID" 2>/dev/null || true
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "window-test: FAIL: $*" >&2
  exit 1
}

[[ -x $PROGRAM ]] || fail "no program at $PROGRAM"
for tool in Xvfb xdpyinfo xwininfo xdotool xprop xclip import convert compare identify openbox; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# 1. A virtual screen on a free display number.
# Starts Xvfb with the screen size $1 on a free display; sets DISPLAY and STARTED_PID.
start_screen() {
  local n number=""
  for n in $(seq 91 140); do
    if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then number=$n; break; fi
  done
  [[ -n $number ]] || fail "no free X display number"
  export DISPLAY=:$number
  Xvfb "$DISPLAY" -screen 0 "$1" -nolisten tcp >"$OUT/xvfb-$1.log" 2>&1 &
  STARTED_PID=$!
  for _ in $(seq 1 $((TIMEOUT * 5))); do
    xdpyinfo >/dev/null 2>&1 && return 0
    kill -0 "$STARTED_PID" 2>/dev/null || fail "Xvfb stopped (see $OUT/xvfb-$1.log)"
    sleep 0.2
  done
  fail "Xvfb did not answer on $DISPLAY"
}
start_screen 1400x900x24
XVFB_PID=$STARTED_PID
export LIBGL_ALWAYS_SOFTWARE=1

start_app() {
  "$PROGRAM" "$@" >"$OUT/app.log" 2>&1 &
  APP_PID=$!
}

stop_app() {
  pkill -P "$APP_PID" 2>/dev/null || true  # the program, when it runs under strace
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
}

# Fails with the program's exit status and the end of its log once it has stopped.
alive() {
  kill -0 "$APP_PID" 2>/dev/null && return 0
  local status=0
  wait "$APP_PID" 2>/dev/null || status=$?
  APP_PID=""
  echo "window-test: the program's last words:" >&2
  tail -n 20 "$OUT/app.log" >&2 || true
  fail "the program stopped with status $status (see $OUT/app.log)"
}

# Pixels of a colour (within 4 %) in a screenshot; the outcome heading "Answer" is the
# only thing drawn in the theme's success colour.
colour_pixels() {
  convert "$1" -alpha off -fuzz 4% -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:round(mean*w*h)]' info:
}

# Waits until the success colour is on screen; leaves the last screenshot in $2.
wait_for_answer() {
  local colour=$1 shot=$2
  for _ in $(seq 1 $((TIMEOUT * 2))); do
    alive
    import -window root "$shot" 2>/dev/null || true
    if [[ -s $shot ]] && (($(colour_pixels "$shot" "$colour") > 20)); then return 0; fi
    sleep 0.5
  done
  fail "no answer on screen after ${TIMEOUT}s (last screenshot: $shot)"
}

# Scrolls to the end of the page until a figure's marker green is on screen (figures are
# drawn on a worker after the answer); leaves the last screenshot in $1.
wait_for_figures() {
  local shot=$1
  for _ in $(seq 1 $((TIMEOUT * 2))); do
    alive
    ! grep -q 'figures are not drawn' "$OUT/app.log" || fail "$(grep 'figures are not drawn' "$OUT/app.log")"
    xdotool mousemove 800 600 click --repeat 20 --delay 20 5 2>/dev/null || true
    import -window root "$shot" 2>/dev/null || true
    if [[ -s $shot ]] && (($(colour_pixels "$shot" '#18a874') > 20)); then return 0; fi
    sleep 0.5
  done
  fail "no figure on screen after ${TIMEOUT}s (last screenshot: $shot)"
}

check_picture() {
  local colours
  colours=$(identify -format '%k' "$1")
  ((colours > 1)) || fail "$1 is one colour"
}

wait_for_window() {
  for _ in $(seq 1 $((TIMEOUT * 5))); do
    alive
    WINDOW=$(xdotool search --pid "$APP_PID" --onlyvisible 2>/dev/null | head -n 1) || true
    [[ -n ${WINDOW:-} ]] && return 0
    sleep 0.2
  done
  fail "no window appeared"
}

# Gives the window the keyboard; a window manager may refuse to raise it, focus serves then.
focus_window() {
  xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
}

# The text of the focused field, read back through the clipboard (Ctrl+A, Ctrl+C); waits
# until the clipboard holds $1, or gives what it holds after the timeout.
focused_field_text() {
  local expected=$1 copied=""
  xdotool key --window "$WINDOW" ctrl+a ctrl+c
  for _ in $(seq 1 $((TIMEOUT * 10))); do
    copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    [[ $copied == "$expected" ]] && break
    sleep 0.1
  done
  printf '%s' "$copied"
}

# Pixels that differ between two screenshots of the window, within the rectangle $3
# (WxH+X+Y in window coordinates).
pixels_differing() {
  convert "$1" -crop "$3" +repage "$OUT/crop-a.png"
  convert "$2" -crop "$3" +repage "$OUT/crop-b.png"
  compare -metric AE -fuzz 2% "$OUT/crop-a.png" "$OUT/crop-b.png" null: 2>&1 | awk '{print int($1)}'
}

# 2. A capability page with its answer, in each theme.
for theme in light dark; do
  colour='#128a5e'
  [[ $theme == dark ]] && colour='#3dd69b'
  start_app --open economics_finance/loan_payment --theme "$theme"
  wait_for_answer "$colour" "$OUT/loan-payment-$theme.png"
  sleep 1
  alive
  import -window root "$OUT/loan-payment-$theme.png"
  check_picture "$OUT/loan-payment-$theme.png"
  echo "window-test: $theme theme shows the answer"
  if [[ $theme == light ]]; then
    # Desktops match the launcher and the icon to the window by its class.
    wait_for_window
    class=$(xprop -id "$WINDOW" WM_CLASS)
    [[ $class == *'"orvane-economics-finance", "orvane-economics-finance"'* ]] || fail "the window's $class"
    echo "window-test: the window's class is orvane-economics-finance"
  fi
  wait_for_figures "$OUT/loan-payment-$theme-figures.png"
  echo "window-test: $theme theme shows the figures"
  stop_app
done

# 3. The keyboard: Ctrl+K, a search, Enter opens the first result and computes it; Enter
#    with nothing focused computes again.
start_app --theme light
wait_for_window
sleep 1
focus_window
xdotool key --window "$WINDOW" ctrl+k
sleep 0.5
xdotool type --window "$WINDOW" --delay 60 "loan payment"
sleep 1
import -window root "$OUT/search.png"
xdotool key --window "$WINDOW" Return
wait_for_answer '#128a5e' "$OUT/search-opened.png"
xdotool key --window "$WINDOW" Return
sleep 1
alive
wait_for_answer '#128a5e' "$OUT/search-computed-again.png"
check_picture "$OUT/search-computed-again.png"
echo "window-test: keyboard search opened and computed a capability"

# A burst of 300 characters typed at once all arrive in the search box.
burst=$(printf 'loan payment at a fixed rate %.0s' $(seq 1 11) | cut -c1-300)
xdotool key --window "$WINDOW" ctrl+k
sleep 0.5
xdotool key --window "$WINDOW" ctrl+a  # the burst replaces the search
sleep 0.5
burst_start=$(date +%s%N)
xdotool type --window "$WINDOW" --delay 0 "$burst"
typed=$(focused_field_text "$burst")
burst_ms=$((($(date +%s%N) - burst_start) / 1000000))
import -window root "$OUT/burst.png"
[[ $typed == "$burst" ]] || fail "the search box holds ${#typed} of the 300 characters typed: $typed"
echo "window-test: a burst of 300 typed characters arrived whole (${burst_ms} ms with the read-back)"
stop_app

# A question in Cyrillic is drawn in its own letters: the question box differs from the
# same question with every Cyrillic letter written as "?".
declare -A questions=([cyrillic]="Кредит 250000 на 30 лет" [marks]="?????? 250000 ?? 30 ???")
for name in cyrillic marks; do
  start_app --theme light --ask "${questions[$name]}"
  wait_for_window
  sleep 2
  alive
  import -window "$WINDOW" "$OUT/ask-$name.png"
  stop_app
done
(($(pixels_differing "$OUT/ask-cyrillic.png" "$OUT/ask-marks.png" 900x30+110+10) > 50)) ||
  fail "the Cyrillic question is drawn as question marks (see $OUT/ask-cyrillic.png)"
echo "window-test: a Cyrillic question is drawn in Cyrillic"

# A question that lacks inputs opens its page at the top (scrolling up changes nothing
# there) with the first empty field taking the keys.
start_app --theme light --ask "What is the price of a bond?"
wait_for_window
sleep 3
import -window "$WINDOW" "$OUT/needs-input.png"
xdotool mousemove --window "$WINDOW" 800 300 click --repeat 5 --delay 30 4
sleep 1
import -window "$WINDOW" "$OUT/needs-input-scrolled-up.png"
(($(pixels_differing "$OUT/needs-input.png" "$OUT/needs-input-scrolled-up.png" 900x200+340+60) < 50)) ||
  fail "the page did not open at its top (see $OUT/needs-input.png)"
xdotool type --window "$WINDOW" --delay 20 "1000"
[[ $(focused_field_text 1000) == 1000 ]] || fail "the first empty field does not take the keys"
echo "window-test: a question that lacks inputs opens its page at the top, the empty field focused"
stop_app

# The rate field takes a percentage, as its message advises.
start_app --theme light --ask 'What is the monthly payment on a 30-year mortgage of $250,000?'
wait_for_window
sleep 3
xdotool type --window "$WINDOW" --delay 20 "6.5%"
xdotool key --window "$WINDOW" Return
wait_for_answer '#128a5e' "$OUT/rate-percent.png"
echo "window-test: the rate field took 6.5%"
stop_app

# 4. A documented question from the command line opens its capability and computes it,
#    with no network socket (the X connection is a local one) and no file written.
question=$(grep -m1 '^ *"loan_payment": {' "$ROOT/data/model/index.json" |
  sed -E 's/.*"question": "([^"]*)".*/\1/')
trace="$OUT/ask.strace"
start_traced() {
  strace -f -qq -o "$trace" -e trace=socket,openat,creat,mkdir,rename,unlink \
    "$PROGRAM" "$@" >"$OUT/app.log" 2>&1 &
  APP_PID=$!
}
if command -v strace >/dev/null; then start_traced --theme light --ask "$question"; else start_app --theme light --ask "$question"; fi
wait_for_answer '#128a5e' "$OUT/ask.png"
check_picture "$OUT/ask.png"
stop_app
echo "window-test: --ask read and computed: $question"
if [[ -f $trace ]]; then
  sockets=$(grep -E 'socket\(' "$trace" | grep -v 'socket(AF_UNIX' || true)
  [[ -z $sockets ]] && echo "window-test: no network socket" || fail "network sockets: $sockets"
  writes=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(|mkdir\(|rename\(|unlink\(' "$trace" |
    grep -vE '= -1 E|"/dev/|"/proc/|/run/user/' || true)
  [[ -z $writes ]] && echo "window-test: no file written" || fail "files written: $writes"
fi

# 5. Without a display the program says so and fails.
set +e
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER timeout "$TIMEOUT" "$PROGRAM" 2>&1 >/dev/null)
status=$?
set -e
((status == 1)) || fail "without a display the exit status is $status, not 1"
[[ $message =~ ^ORVANE\ could\ not\ open\ its\ window:\ [^$'\n']*$ ]] || fail "without a display it said: $message"
echo "window-test: without a display: $message"

# 6. A 1280x800 screen under a window manager, as on a small laptop. Results are read back
#    from the program's own report of each answer it shows.
start_screen 1280x800x24
SMALL_XVFB_PID=$STARTED_PID
openbox --sm-disable >"$OUT/openbox.log" 2>&1 &
WM_PID=$!
for _ in $(seq 1 $((TIMEOUT * 5))); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.2
done
export ORVANE_REPORT_RESULTS=1

# The window's frame (title bar and borders included) lies inside the screen.
frame_inside() {
  local x y w h extents left right top bottom
  x=$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {print $NF}')
  y=$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left Y/ {print $NF}')
  w=$(xwininfo -id "$WINDOW" | awk '/Width:/ {print $NF}')
  h=$(xwininfo -id "$WINDOW" | awk '/Height:/ {print $NF}')
  extents=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  [[ -n $extents ]] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  FRAME="$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))"
  ((x - left >= 0 && y - top >= 0 && x + w + right <= 1280 && y + h + bottom <= 800))
}

# Waits for the program's report of a shown answer to its $1-th request; prints it.
wait_for_result() {
  for _ in $(seq 1 $((TIMEOUT * 10))); do
    alive
    (($(grep -c '^result ' "$OUT/app.log") >= $1)) && { grep '^result ' "$OUT/app.log" | sed -n "${1}p"; return 0; }
    sleep 0.1
  done
  fail "no answer reported after ${TIMEOUT}s (see $OUT/app.log)"
}

# A question about a loan that gives no values: its page opens with principal focused.
start_app --theme light --ask "What is the monthly payment on a loan?"
wait_for_window
FRAME=""
for _ in $(seq 1 $((TIMEOUT * 5))); do
  frame_inside && break
  sleep 0.2
done
import -window root "$OUT/small-screen.png"
frame_inside || fail "the window's frame ${FRAME:-(no frame)} is not inside the 1280x800 screen (see $OUT/small-screen.png)"
echo "window-test: on a 1280x800 screen the window's frame $FRAME lies inside it"

# Types principal, Tab, rate, Tab, years with $1 ms between keys (0: all at once), then
# reads each field back (Shift+Tab goes back a field); the focus ends on principal, and Tab
# selects a field's text, so the next run types over it. Fails naming the run, $5.
type_three_fields() {
  local delay=$1 principal=$2 rate=$3 years=$4 got_principal got_rate got_years
  xdotool type --window "$WINDOW" --delay "$delay" "$principal"$'\t'"$rate"$'\t'"$years"
  got_years=$(focused_field_text "$years")
  xdotool key --window "$WINDOW" shift+Tab
  got_rate=$(focused_field_text "$rate")
  xdotool key --window "$WINDOW" shift+Tab
  got_principal=$(focused_field_text "$principal")
  [[ $got_principal/$got_rate/$got_years == "$principal/$rate/$years" ]] ||
    fail "$5: typed $principal, Tab, $rate, Tab, $years; the fields hold $got_principal, $got_rate, $got_years"
}

# Tab between three fields at typing speed, twenty times: every key reaches its field.
sleep 2
for run in $(seq 1 20); do
  type_three_fields 40 $((12344 + run)) "0.0$((run % 9 + 1))" $((20 + run)) "run $run"
done
echo "window-test: 20 times three fields typed with Tab at 40 ms a key arrived whole"

# Enter computes, and the answer's head comes into view (it opens below the inputs).
xdotool key --window "$WINDOW" Return
answer=$(wait_for_result 1)
[[ $answer == *'"principal":"12364","annual_rate":"0.03","years":"40"'*'-> SOLVED'* ]] || fail "Enter computed: $answer"
wait_for_answer '#128a5e' "$OUT/small-screen-answer.png"
echo "window-test: after Enter the answer's head is in view"
stop_app

# Cash flows typed into npv's form at 10% are read as written: types $1 into the cash
# flows, expects the NPV $2 and keeps a screenshot named $3.
check_npv_of_typed_flows() {
  start_app --theme light --ask "What is the net present value of a project?"
  wait_for_window
  sleep 3
  xdotool type --window "$WINDOW" --delay 40 $'10%\t'"$1"
  xdotool key --window "$WINDOW" Return
  answer=$(wait_for_result 1)
  import -window root "$OUT/$3.png"
  [[ $answer == *"-> SOLVED npv=$2"* ]] || fail "npv of $1 at 10%: $answer"
  echo "window-test: npv of $1 at 10% is $2"
  stop_app
}
# A thousands comma inside a list separated by ", ".
check_npv_of_typed_flows '-1,000, 300, 400, 500' -21.0368 npv-thousands
# Blanks that group digits in threes inside items separated by ", ".
check_npv_of_typed_flows '-250 000, 300 000' 22727.27 npv-blank-groups

# 7. Pasted lists, the Copy buttons, the keyboard path and keys in one burst.

# Puts $1 on the clipboard, served by an xclip of our own until the next one (or the end).
CLIP_PID=""
clip() {
  [[ -n $CLIP_PID ]] && kill "$CLIP_PID" 2>/dev/null && wait "$CLIP_PID" 2>/dev/null || true
  printf '%s' "$1" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
  CLIP_PID=$!
  sleep 0.3
}

# Opens npv's form at 10%, pastes $1 into the cash flows and computes; leaves the program's
# report of the answer in $answer and a screenshot named $2, and stops the program.
paste_cash_flows() {
  start_app --theme light --ask "What is the net present value of a project?"
  wait_for_window
  sleep 3
  xdotool type --window "$WINDOW" --delay 40 $'10%\t'
  clip "$1"
  xdotool key --window "$WINDOW" ctrl+v
  sleep 0.5
  xdotool key --window "$WINDOW" Return
  answer=$(wait_for_result 1)
  import -window root "$OUT/$2.png" 2>/dev/null || true
  stop_app
}

# A column and a row of a spreadsheet pasted into the cash flows keep their items apart.
for pasted in $'-1200\n350\n450\n600\n' $'-1200\t350\t450\t600'; do
  paste_cash_flows "$pasted" npv-pasted
  [[ $answer == *'"cash_flows":"-1200, 350, 450, 600"'*'-> SOLVED npv=-59.1284'* ]] ||
    fail "cash flows pasted as $(printf '%q' "$pasted"): $answer"
done
echo "window-test: cash flows pasted with line breaks and with tabs give npv -59.13"

# A row with an empty cell and a column with an empty line keep the empty item: the cash
# flows are refused with their field outlined (the report names the fields outlined),
# instead of a shorter list computed with every later flow one period earlier.
for pasted in $'-1200\t\t350\t450\t600' $'-1200\r\n\r\n350\r\n450\r\n600\r\n'; do
  paste_cash_flows "$pasted" npv-pasted-empty-item
  [[ $answer == *'"cash_flows":"-1200, , 350, 450, 600"'*'-> INVALID_INPUT refused=cash_flows message='*'item 2 '*'is empty'* ]] ||
    fail "cash flows pasted with an empty item as $(printf '%q' "$pasted"): $answer"
done
echo "window-test: a pasted row with an empty cell and a column with an empty line are refused, the field outlined"

# A refusal outlines the inputs it refuses, not those named by its title's words
# ("Interest and principal ...") or its prose: the report names the fields outlined.
start_app --theme light --ask "What is the interest part of payment 999 of a 200000 loan at 6% over 30 years?"
wait_for_window
answer=$(wait_for_result 1)
sleep 1  # the frame that draws the outline
import -window root "$OUT/refused-payment-number.png"
[[ $answer == *'"payment_number":"999"'*'-> INVALID_INPUT refused=payment_number message='*'payment_number must be at most 360'* ]] ||
  fail "payment 999 of a 360-payment loan: $answer"
echo "window-test: a refused payment_number is the one field outlined"
stop_app

# A question pasted into the question box in lines, its cash flows one a line, is read
# with its list: the line breaks between the flows become ", ", the others blanks.
start_app --theme light
wait_for_window
sleep 2
focus_window
xdotool key --window "$WINDOW" ctrl+l
sleep 0.5
clip $'Discounted at 10%, what are these cash flows\r\nworth today:\r\n-1200\r\n350\r\n450\r\n600\r\n'
xdotool key --window "$WINDOW" ctrl+v
sleep 0.5
xdotool key --window "$WINDOW" Return
answer=$(wait_for_result 1)
import -window root "$OUT/question-pasted-in-lines.png"
[[ $answer == *'"key":"npv"'*'"cash_flows":"-1200, 350, 450, 600"'*'-> SOLVED npv=-59.1284'* ]] ||
  fail "a question pasted in lines: $answer"
echo "window-test: a question pasted in lines is read with its list of cash flows"
stop_app

# Whether $1, a copied value, is the shortest text of the number $2 (the answer's literal):
# the same double, in no more characters ("25" for 25.0).
same_number_shortest() {
  python3 -c 'import sys; a, b = sys.argv[1:]; sys.exit(0 if float(a) == float(b) and len(a) <= len(b) else 1)' \
    "$1" "$2" 2>/dev/null
}

# Each Copy button of an answer copies its own row: reached from the end of the page with
# Shift+Tab and pressed with Enter, last row first.
start_app --theme light --open economics_finance/loan_payment
wait_for_window
answer=$(wait_for_result 1)
sleep 1
for row in total_interest total_paid number_of_payments payment; do
  expected=$(sed -E "s/.* $row=([^ ]+).*/\1/" <<<"$answer")
  clip "nothing copied"
  xdotool key --window "$WINDOW" shift+Tab
  sleep 0.3
  xdotool key --window "$WINDOW" Return
  copied=""
  for _ in $(seq 1 $((TIMEOUT * 10))); do
    copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    same_number_shortest "$copied" "$expected" && break
    sleep 0.1
  done
  same_number_shortest "$copied" "$expected" || fail "the Copy button of $row copied \"$copied\", not $expected"
done
import -window root "$OUT/copy-buttons.png"
echo "window-test: each Copy button of loan_payment's answer copies its own value"
stop_app

# From the overview, Tab reaches the question box, and what is typed there is asked.
start_app --theme light
wait_for_window
sleep 2
focus_window
xdotool key --window "$WINDOW" Tab
sleep 0.5
xdotool type --window "$WINDOW" --delay 30 "How much is the monthly payment on a loan of 150000 at 5% over 20 years?"
xdotool key --window "$WINDOW" Return
answer=$(wait_for_result 1)
import -window root "$OUT/tab-to-question.png"
[[ $answer == *'"key":"loan_payment"'*'-> SOLVED'* ]] || fail "Tab from the overview, then a question: $answer"
echo "window-test: Tab from the overview reaches the question box, and Enter asks"
stop_app

# Three fields filled in one burst of keys with Tabs between them, ten times: each key
# reaches the field focused when it comes, each Tab selecting the next field's text.
start_app --theme light --ask "What would I pay each month on a loan?"
wait_for_window
sleep 3
for run in $(seq 1 10); do
  if ((run % 2 == 1)); then
    type_three_fields 0 12345 0.06 21 "burst $run"
  else
    type_three_fields 0 54321 0.07 12 "burst $run"
  fi
done
echo "window-test: 10 times three fields typed in one burst with Tabs arrived whole"
stop_app

# 8. Tables and empty cells pasted, and keys typed at a focused button (its own step: the
#    helpers of 7 serve it, nothing else of 7 depends on it).

# A two-column block (period, cash flow) is no list: without a header it is refused and the
# cash flows stay empty; with a header naming the cash flows, their column alone is taken.
year_flows=$'0\t-1000\r\n1\t300\r\n2\t400\r\n3\t500\r\n'
paste_cash_flows "$year_flows" npv-pasted-table
[[ $answer != *'-> SOLVED'* && $answer != *'"cash_flows":"0, -1000'* ]] ||
  fail "a two-column block pasted into the cash flows was taken as one list: $answer"
paste_cash_flows $'Year\tCash flow\r\n'"$year_flows" npv-pasted-table-with-header
[[ $answer == *'"cash_flows":"-1000, 300, 400, 500"'*'-> SOLVED npv=-21.0368'* ]] ||
  fail "a two-column block with a header naming the cash flows: $answer"
echo "window-test: a pasted two-column block is refused, or its named column taken (npv -21.04)"

# A row with an empty first cell keeps it: refused by its place, the field outlined, instead
# of every flow moved one period earlier.
paste_cash_flows $'\t300\t400\t500' npv-pasted-leading-empty-cell
[[ $answer == *'"cash_flows":", 300, 400, 500"'*'-> INVALID_INPUT refused=cash_flows message='*'item 1 '*'is empty'* ]] ||
  fail "a row with an empty first cell pasted into the cash flows: $answer"
echo "window-test: a pasted row with an empty first cell is refused, the field outlined"

# The question box refuses the same block after a question's words, and a row with an
# empty cell, and keeps what it held; nothing is asked.
start_app --theme light
wait_for_window
sleep 2
focus_window
for pasted in $'What is the NPV at 10% of\r\n'"$year_flows" $'What is the NPV at 10% of these flows:\n-1000\t\t300\t400'; do
  xdotool key --window "$WINDOW" ctrl+l
  sleep 0.3
  xdotool type --window "$WINDOW" --delay 20 "kept"
  clip "$pasted"
  xdotool key --window "$WINDOW" ctrl+v
  sleep 0.5
  held=$(focused_field_text kept)
  [[ $held == kept ]] || fail "the question box took $(printf '%q' "$pasted") as: $held"
done
import -window root "$OUT/question-pasted-empty-cell.png"
grep -q '^result ' "$OUT/app.log" && fail "a refused paste into the question box was asked: $(grep '^result ' "$OUT/app.log")"
echo "window-test: the question box refuses a pasted table and a row with an empty cell"
stop_app

# Keys typed with a button focused by Tab stay out of the question, and Enter presses the
# button: the cash flows typed, Tab to Compute, "xyz", Enter computes; the question is as
# it was asked.
asked="What is the net present value of a project?"
start_app --theme light --ask "$asked"
wait_for_window
sleep 3
xdotool type --window "$WINDOW" --delay 40 $'10%\t-1000, 300, 400, 500\t'
sleep 0.5
xdotool type --window "$WINDOW" --delay 40 "xyz"
xdotool key --window "$WINDOW" Return
answer=$(wait_for_result 1)
import -window root "$OUT/typed-at-a-button.png"
[[ $answer == *'"cash_flows":"-1000, 300, 400, 500"'*'-> SOLVED npv=-21.0368'* ]] ||
  fail "Enter after typing at the Compute button: $answer"
xdotool key --window "$WINDOW" ctrl+l
question_now=$(focused_field_text "$asked")
[[ $question_now == "$asked" ]] || fail "keys typed at a focused button reached the question: $question_now"
echo "window-test: keys typed at a focused button stay out of the question, and Enter presses it"
stop_app

# The About window, opened from the keyboard (Tab: question box, theme, About), closes on
# Escape and on a click outside it (on the brand word: Home, where the overview is already).
start_app --theme light
wait_for_window
sleep 2
focus_window
import -window "$WINDOW" "$OUT/about-closed.png"
about_rect=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {printf "300x120+%d+%d", w/2-150, h/2-60}')
for closing in Escape click; do
  xdotool key --window "$WINDOW" ctrl+l
  sleep 0.3
  xdotool key --window "$WINDOW" Tab Tab Return
  sleep 1
  import -window "$WINDOW" "$OUT/about-open.png"
  (($(pixels_differing "$OUT/about-closed.png" "$OUT/about-open.png" "$about_rect") > 500)) ||
    fail "the About window did not open (see $OUT/about-open.png)"
  if [[ $closing == Escape ]]; then
    xdotool key --window "$WINDOW" Escape
  else
    xdotool mousemove --window "$WINDOW" 50 20 click 1
  fi
  sleep 1
  import -window "$WINDOW" "$OUT/about-after-$closing.png"
  (($(pixels_differing "$OUT/about-closed.png" "$OUT/about-after-$closing.png" "$about_rect") < 100)) ||
    fail "the About window stayed open after $closing (see $OUT/about-after-$closing.png)"
done
echo "window-test: the About window closes on Escape and on a click outside"
stop_app

[[ -n $CLIP_PID ]] && kill "$CLIP_PID" 2>/dev/null || true
CLIP_PID=""

echo "window-test: PASS (screenshots in $OUT)"
