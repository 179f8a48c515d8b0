# The workload of BM_FrameObjects for Godot 3's headless server: N nodes, each with a _process
# that moves it and a routine resumed once a frame. Prints the mean frame time of 600 frames
# after 60 to warm up.
#   godot3-server --no-window -s frame_objects.gd --objects=300 [--signal]
# --signal resumes the routines the idiomatic way (yield on the tree's idle_frame signal), which
# Godot 3 reconnects for every routine every frame; by default each node resumes its own routine
# from _process.
extends SceneTree

const WARM = 60
const MEASURE = 600

var count = 300
var by_signal = false
var frames = 0
var started = 0

class Mover extends Node2D:
	var speed = 0.1
	var polls = 0
	var by_signal = false
	var state

	func _ready():
		state = poll()

	func _process(delta):
		var p = position
		p.x += speed * delta
		if p.x > 8:
			p.x = -8
		position = p
		if not by_signal:
			state = state.resume()

	func poll():
		while true:
			polls += 1
			if by_signal:
				yield(get_tree(), "idle_frame")
			else:
				yield()

func _initialize():
	# A server build sleeps between frames unless told not to.
	OS.low_processor_usage_mode = false
	OS.low_processor_usage_mode_sleep_usec = 0
	for a in OS.get_cmdline_args():
		if a.begins_with("--objects="):
			count = int(a.split("=")[1])
		elif a == "--signal":
			by_signal = true
	for i in range(count):
		var m = Mover.new()
		m.by_signal = by_signal
		m.position = Vector2(-8 + 16 * (i % 20) / 19.0, -4 + 8 * (i / 20) / max(1, count / 20 - 1))
		get_root().add_child(m)

func _idle(_delta):
	frames += 1
	if frames == WARM:
		started = OS.get_ticks_usec()
	elif frames == WARM + MEASURE:
		print("frame_us=%f" % (float(OS.get_ticks_usec() - started) / MEASURE))
		quit()
	return false
