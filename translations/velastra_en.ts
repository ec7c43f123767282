<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DataTab</name>
    <message>
        <source>打开数据文件（文件菜单，或拖放到窗口上）。</source>
        <translation>Open a data file (File menu, or drop it on the window).</translation>
    </message>
    <message>
        <source>时间列</source>
        <translation>Time column</translation>
    </message>
    <message>
        <source>HRR 列</source>
        <translation>HRR column</translation>
    </message>
    <message>
        <source>THR 列</source>
        <translation>THR column</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>数据时间 (s)</source>
        <translation>Data time (s)</translation>
    </message>
    <message>
        <source>第 %1 列</source>
        <translation>column %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Velastra       @Korvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X轴时长：(/s)</source>
        <translation>Time axis length (s):</translation>
    </message>
    <message>
        <source>1800</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左Y轴最大范围：</source>
        <translation>Left Y axis maximum:</translation>
    </message>
    <message>
        <source>400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左Y轴名称</source>
        <translation>Left Y axis name</translation>
    </message>
    <message>
        <source>产品HRR实时热释放(kW)</source>
        <translation>Product HRR (kW)</translation>
    </message>
    <message>
        <source>右Y轴最大范围：</source>
        <translation>Right Y axis maximum:</translation>
    </message>
    <message>
        <source>70</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右Y轴名称</source>
        <translation>Right Y axis name</translation>
    </message>
    <message>
        <source>THR总热释放(MJ)</source>
        <translation>THR (MJ)</translation>
    </message>
    <message>
        <source>曲线刷新频率( 秒/次)：</source>
        <translation>Curve refresh (seconds per row):</translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视频快放倍率：</source>
        <translation>Video speed-up:</translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>开始制作</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止制作</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>视频文件路径：</source>
        <translation>Source video:</translation>
    </message>
    <message>
        <source>./test.mp4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>合成视频保存路径：</source>
        <translation>Output video:</translation>
    </message>
    <message>
        <source>./out.mp4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>曲线数据路径：</source>
        <translation>Curve file:</translation>
    </message>
    <message>
        <source>./data.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powered by velstr.io</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法打开视频文件：%1
请用“打开”按钮选择一个可以读取的视频文件。</source>
        <translation>Cannot open the video file: %1
Use the “Open” button to choose a video file that can be read.</translation>
    </message>
    <message>
        <source>时间/s</source>
        <translation>Time/s</translation>
    </message>
    <message>
        <source>每行秒数必须是 1 到 %1 之间的整数，输入的“%2”未被采用，仍为 %3。</source>
        <translation>Seconds per row must be a whole number from 1 to %1; “%2” was not used, it stays %3.</translation>
    </message>
    <message>
        <source>加速倍数必须是不小于 1 的整数，输入的“%1”未被采用，仍为 %2。</source>
        <translation>The speed-up must be a whole number of at least 1; “%1” was not used, it stays %2.</translation>
    </message>
    <message>
        <source>没有一行含有两个数字</source>
        <translation>no row holds two numbers</translation>
    </message>
    <message>
        <source>数据用分号或制表符分隔，而不是逗号</source>
        <translation>the data are separated by semicolons or tabs, not commas</translation>
    </message>
    <message>
        <source>第一列像时间列一样按固定步长增加，却被读作 HRR</source>
        <translation>the first column rises by a constant step like a time column, yet it is read as HRR</translation>
    </message>
    <message>
        <source>曲线数据文件可能不是本程序读取的格式：
%1
%2
实验室软件导出的文件请先用 velastra-import 转换。</source>
        <translation>The curve file may not be in the format this program reads:
%1
%2
Convert exports from lab software with velastra-import first.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据文件(*.csv)</source>
        <translation>Data files (*.csv)</translation>
    </message>
    <message>
        <source>无法打开曲线数据文件：%1</source>
        <translation>Cannot open the curve file: %1</translation>
    </message>
    <message>
        <source>无法写入输出视频文件：%1
%2
录制已停止。</source>
        <translation>Cannot write the output video file: %1
%2
Recording has stopped.</translation>
    </message>
    <message>
        <source>输出文件不能是正在使用的视频源：%1
本次不会录制。</source>
        <translation>The output file cannot be the source video in use: %1
Nothing will be recorded this time.</translation>
    </message>
    <message>
        <source>输出视频文件没有完整写入：%1
录制了 %2 帧，文件中可读的只有 %3 帧。磁盘可能已满。</source>
        <translation>The output video file was not written completely: %1
%2 frames were recorded, only %3 can be read from the file. The disk may be full.</translation>
    </message>
    <message>
        <source>输出视频文件无法完成：%1
%2
这个文件名下原有的文件（如有）保持不变。</source>
        <translation>The output video file could not be finished: %1
%2
The file that had this name before, if any, is unchanged.</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视频文件(*.mp4)</source>
        <translation>Video files (*.mp4)</translation>
    </message>
    <message>
        <source>输出文件不能是正在使用的视频源：%1
请选择另一个文件名。</source>
        <translation>The output file cannot be the source video in use: %1
Please choose another file name.</translation>
    </message>
    <message>
        <source>解码得到的帧不是 8 位彩色图像</source>
        <translation>a decoded frame is not an 8-bit colour picture</translation>
    </message>
    <message>
        <source>无法读取视频帧：%1
%2</source>
        <translation>Cannot read a video frame: %1
%2</translation>
    </message>
    <message>
        <source>无法打开视频文件：%1</source>
        <translation>Cannot open the video file: %1</translation>
    </message>
    <message>
        <source>输出视频 %1 已经结束，本次运行不会再录制到这个文件。
要录制另一个视频，请先用“合成视频保存路径”旁的“打开”按钮选择新的保存路径。</source>
        <translation>The output video %1 is finished; nothing more will be recorded into it in this run.
To record another video, first choose a new output path with the “Open” button beside “Output video”.</translation>
    </message>
    <message>
        <source>无法写入输出视频文件：%1
%2
本次不会录制。</source>
        <translation>Cannot write the output video file: %1
%2
Nothing will be recorded this time.</translation>
    </message>
    <message>
        <source>视频已播放完毕，输出视频已完成：
%1
其中有 %2 帧。</source>
        <translation>The video has played to its end; the output video is finished:
%1
It holds %2 frames.</translation>
    </message>
    <message>
        <source>文件夹不存在：%1</source>
        <translation>The folder does not exist: %1</translation>
    </message>
    <message>
        <source>这是一个文件夹，不是文件。</source>
        <translation>This is a folder, not a file.</translation>
    </message>
    <message>
        <source>没有写入权限。</source>
        <translation>There is no permission to write it.</translation>
    </message>
    <message>
        <source>文件名没有扩展名，无法确定视频格式；请使用 .mp4 或 .avi。</source>
        <translation>The file name has no extension, so the video format is unknown; use .mp4 or .avi.</translation>
    </message>
    <message>
        <source>视频库无法以 DIVX 编码写入“.%1”格式；请使用 .mp4 或 .avi。</source>
        <translation>The video library cannot write DIVX into the “.%1” format; use .mp4 or .avi.</translation>
    </message>
    <message>
        <source>时间轴长度必须是大于 0 的数，输入的“%1”未被采用，仍为 %2。</source>
        <translation>The time axis length must be a number above 0; “%1” was not used, it stays %2.</translation>
    </message>
    <message>
        <source>左Y轴最大范围必须是大于 0 的数，输入的“%1”未被采用，仍为 %2。</source>
        <translation>The left Y axis maximum must be a number above 0; “%1” was not used, it stays %2.</translation>
    </message>
    <message>
        <source>右Y轴最大范围必须是大于 0 的数，输入的“%1”未被采用，仍为 %2。</source>
        <translation>The right Y axis maximum must be a number above 0; “%1” was not used, it stays %2.</translation>
    </message>
</context>
<context>
    <name>OnsetPanel</name>
    <message>
        <source>自动对齐</source>
        <translation>Automatic line-up</translation>
    </message>
    <message>
        <source>采用此对齐</source>
        <translation>Use this line-up</translation>
    </message>
    <message>
        <source>把这一帧对齐到旁边的数据时间</source>
        <translation>Line this frame up with the data time beside it</translation>
    </message>
    <message>
        <source>转到此帧</source>
        <translation>Go to this frame</translation>
    </message>
    <message>
        <source>找到的所有起火时刻；选一个可改用它</source>
        <translation>Every onset of flames found; choose one to use it instead</translation>
    </message>
    <message>
        <source>正在视频中查找火焰… %1%</source>
        <translation>Looking for flames in the video… %1%</translation>
    </message>
    <message>
        <source>%1（第 %2 帧，置信度 %3）</source>
        <translation>%1 (frame %2, confidence %3)</translation>
    </message>
    <message>
        <source>视频中没有找到火焰。</source>
        <translation>No flames found in the video.</translation>
    </message>
    <message>
        <source>视频中找到的火焰如下；打开数据文件后给出对齐建议。</source>
        <translation>The flames found in the video are listed below; a line-up is suggested once a data file is open.</translation>
    </message>
    <message>
        <source>视频 %1</source>
        <translation>Video %1</translation>
    </message>
    <message>
        <source>第 %1 帧，置信度 %2</source>
        <translation>frame %1, confidence %2</translation>
    </message>
    <message>
        <source>；%1</source>
        <translation>; %1</translation>
    </message>
    <message>
        <source>视频 %1 = 数据 %2 s</source>
        <translation>Video %1 = data %2 s</translation>
    </message>
    <message>
        <source>建议的对齐：</source>
        <translation>Suggested line-up:</translation>
    </message>
    <message>
        <source>没有可靠的对齐建议：%1。可在右边选一个起火时刻采用，或手动对齐。</source>
        <translation>No sure line-up: %1. Choose an onset on the right to use it, or line up by hand.</translation>
    </message>
</context>
<context>
    <name>PictureTab</name>
    <message>
        <source>时间轴长度 (s)</source>
        <translation>Time axis length (s)</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>HRR 轴上限</source>
        <translation>HRR axis maximum</translation>
    </message>
    <message>
        <source>HRR 名称</source>
        <translation>HRR name</translation>
    </message>
    <message>
        <source>THR 轴上限</source>
        <translation>THR axis maximum</translation>
    </message>
    <message>
        <source>THR 名称</source>
        <translation>THR name</translation>
    </message>
    <message>
        <source>加速倍数</source>
        <translation>Speed-up</translation>
    </message>
    <message>
        <source>输出帧率</source>
        <translation>Output frame rate</translation>
    </message>
    <message>
        <source>无时间列时每行秒数</source>
        <translation>Seconds per row without a time column</translation>
    </message>
    <message>
        <source>H.264（到处都能播放）</source>
        <translation>H.264 (plays everywhere)</translation>
    </message>
    <message>
        <source>MPEG-4 Visual（窗口的格式）</source>
        <translation>MPEG-4 Visual (the window&apos;s format)</translation>
    </message>
    <message>
        <source>编码</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>质量 (CRF，越小越好)</source>
        <translation>Quality (CRF, lower is better)</translation>
    </message>
    <message>
        <source>曲线和读数加深色描边（火焰前更易看清）</source>
        <translation>Dark outline, readable over flames</translation>
    </message>
    <message>
        <source>输出视频文件</source>
        <translation>output video file</translation>
    </message>
    <message>
        <source>选择…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
</context>
<context>
    <name>RenderPanel</name>
    <message>
        <source>无法启动 %1：%2</source>
        <translation>Cannot start %1: %2</translation>
    </message>
    <message>
        <source>制作视频</source>
        <translation>Render video</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>复制命令</source>
        <translation>Copy command</translation>
    </message>
    <message>
        <source>复制制作这个视频的 velastra-render 命令行，用于批量处理</source>
        <translation>Copies the velastra-render command line that makes this video, for batch work</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>无法播放：这台电脑上没有打开文件的程序（xdg-open，在 xdg-utils 软件包中）。请安装 xdg-utils 和一个视频播放器（例如 VLC 或 mpv）。视频在 %1</source>
        <translation>Cannot play: this computer has no program that opens files (xdg-open, in the xdg-utils package). Install xdg-utils and a video player (VLC or mpv, for example). The video is at %1</translation>
    </message>
    <message>
        <source>无法播放：这台电脑上没有播放 MP4 视频的程序。请安装一个视频播放器（例如 VLC 或 mpv）。视频在 %1</source>
        <translation>Cannot play: this computer has no program that plays MP4 videos. Install a video player (VLC or mpv, for example). The video is at %1</translation>
    </message>
    <message>
        <source>无法播放：视频播放器没能打开这个文件。视频在 %1</source>
        <translation>Cannot play: the video player could not open the file. The video is at %1</translation>
    </message>
    <message>
        <source>在文件夹中显示</source>
        <translation>Show in folder</translation>
    </message>
    <message>
        <source>没有能打开文件夹 %1 的程序。</source>
        <translation>No program opens the folder %1.</translation>
    </message>
    <message>
        <source>制作：%1</source>
        <translation>Rendering: %1</translation>
    </message>
    <message>
        <source>正在制作 %1 …</source>
        <translation>Rendering %1 …</translation>
    </message>
    <message>
        <source>正在开始…</source>
        <translation>Starting…</translation>
    </message>
    <message>
        <source>正在停止，已制作的部分会保存为完整的文件…</source>
        <translation>Stopping; what was rendered so far is kept as a finished file…</translation>
    </message>
    <message>
        <source>警告：%1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>已写 %1 / %2 帧，每秒 %3 帧，还需约 %4（视频时间 %5）</source>
        <translation>%1 of %2 frames written, %3 frames a second, about %4 left (video time %5)</translation>
    </message>
    <message>
        <source>%1：%2 帧，%3 MB，时长 %4</source>
        <translation>%1: %2 frames, %3 MB, %4 long</translation>
    </message>
    <message>
        <source>已停止：到停止为止的部分已写成完整可播放的文件 %1</source>
        <translation>Stopped: what was rendered until then is a finished, playable file, %1</translation>
    </message>
    <message>
        <source>完成：%1</source>
        <translation>Done: %1</translation>
    </message>
    <message>
        <source>velastra-render 意外退出，没有写出视频。</source>
        <translation>velastra-render ended unexpectedly; no video was written.</translation>
    </message>
    <message>
        <source>已停止：还没有制作出任何帧，没有写出视频。</source>
        <translation>Stopped before any frame was rendered: no video was written.</translation>
    </message>
    <message>
        <source>制作失败（退出码 %1），没有写出视频；原因见上面的消息。</source>
        <translation>Rendering failed (exit code %1); no video was written. The messages above say why.</translation>
    </message>
    <message>
        <source>原有的 %1 没有改动。</source>
        <translation> The file %1 that was there is as it was.</translation>
    </message>
    <message>
        <source>。原有的 %1 没有改动。</source>
        <translation>. The file %1 that was there is as it was.</translation>
    </message>
    <message>
        <source>无法把 %1 换成 %2：%3</source>
        <translation>Could not put %2 in place of %1: %3</translation>
    </message>
</context>
<context>
    <name>ScorePlot</name>
    <message>
        <source>火焰评分：每帧中像火焰的部分；竖线为找到的起火时刻，点击转到该帧</source>
        <translation>Flame score: the part of each frame that looks like flames; the lines mark the onsets found. Click to go to that frame</translation>
    </message>
</context>
<context>
    <name>StudioWindow</name>
    <message>
        <source>%1 是一个文件夹</source>
        <translation>%1 is a folder</translation>
    </message>
    <message>
        <source>文件夹 %1 不存在</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <source>数据从数据时间 %1 s 开始，而制作的视频只到数据时间 %2 s，一行也画不出；请检查对齐</source>
        <translation>the data begin at data time %1 s, but the rendered video ends at data time %2 s, so not one row is drawn; check the sync</translation>
    </message>
    <message>
        <source>对齐的数据时间 %1 s 在数据之外（数据时间 %2 s 到 %3 s）</source>
        <translation>the sync&apos;s data time %1 s lies outside the data (data time %2 s to %3 s)</translation>
    </message>
    <message>
        <source>视频文件 (*.mp4 *.mov *.mkv *.avi *.mts *.m2ts *.MP4 *.MOV *.MKV *.AVI *.MTS *.M2TS)</source>
        <translation>Videos (*.mp4 *.mov *.mkv *.avi *.mts *.m2ts *.MP4 *.MOV *.MKV *.AVI *.MTS *.M2TS)</translation>
    </message>
    <message>
        <source>数据文件 (*.csv *.txt *.tsv *.CSV *.TXT *.TSV)</source>
        <translation>Data files (*.csv *.txt *.tsv *.CSV *.TXT *.TSV)</translation>
    </message>
    <message>
        <source>任务文件 (*.json)</source>
        <translation>Jobs (*.json)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Velastra 工作室</source>
        <translation>Velastra Studio</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>对齐与范围</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>画面与输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>打开视频(&amp;V)…</source>
        <translation>Open &amp;video…</translation>
    </message>
    <message>
        <source>打开视频</source>
        <translation>Open video</translation>
    </message>
    <message>
        <source>打开数据(&amp;D)…</source>
        <translation>Open &amp;data…</translation>
    </message>
    <message>
        <source>打开数据</source>
        <translation>Open data</translation>
    </message>
    <message>
        <source>最近的文件(&amp;R)</source>
        <translation>&amp;Recent files</translation>
    </message>
    <message>
        <source>打开任务(&amp;J)…</source>
        <translation>Open &amp;job…</translation>
    </message>
    <message>
        <source>打开任务</source>
        <translation>Open job</translation>
    </message>
    <message>
        <source>保存任务(&amp;S)…</source>
        <translation>&amp;Save job…</translation>
    </message>
    <message>
        <source>保存任务</source>
        <translation>Save job</translation>
    </message>
    <message>
        <source>退出(&amp;Q)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>输出视频</source>
        <translation>Output video</translation>
    </message>
    <message>
        <source>对齐和范围属于上一个视频，已清空。</source>
        <translation>The sync and the range were the previous video&apos;s; they are cleared.</translation>
    </message>
    <message>
        <source>正在打开 %1 …</source>
        <translation>Opening %1 …</translation>
    </message>
    <message>
        <source>视频：%1，%2 帧，%3</source>
        <translation>Video: %1, %2 frames, %3</translation>
    </message>
    <message>
        <source>警告：视频 %1 没有可用的时间戳，按帧序号计时。</source>
        <translation>Warning: the video %1 has no usable time stamps; its frames are timed by their number.</translation>
    </message>
    <message>
        <source>无法打开视频 %1：%2</source>
        <translation>Cannot open the video %1: %2</translation>
    </message>
    <message>
        <source>无法读取数据文件 %1：%2</source>
        <translation>Cannot read the data file %1: %2</translation>
    </message>
    <message>
        <source>仍使用 %1。</source>
        <translation>%1 stays in use.</translation>
    </message>
    <message>
        <source>警告：视频 %1 在第 %2 帧后中断，文件头写的是 %3 帧：文件不完整，其余的帧没有了。</source>
        <translation>Warning: the video %1 ends after %2 frames, but its header states %3: the file is cut short, and the other frames are missing.</translation>
    </message>
    <message>
        <source>数据：%1，%2 行</source>
        <translation>Data: %1, %2 rows</translation>
    </message>
    <message>
        <source>先打开视频。</source>
        <translation>Open a video first.</translation>
    </message>
    <message>
        <source>数据时间 %1 s 对齐到视频时间 %2。</source>
        <translation>Data time %1 s is lined up with video time %2.</translation>
    </message>
    <message>
        <source>有 %1 个设置不能使用（已标红，提示里写明原因）；改正后才能制作。</source>
        <translation>%1 setting(s) cannot be used (marked red, the reason in the tool tip); rendering waits until they are fixed.</translation>
    </message>
    <message>
        <source>不能使用：%1</source>
        <translation>Cannot be used: %1</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>自动（%1）</source>
        <translation>automatic (%1)</translation>
    </message>
    <message>
        <source>正在制作</source>
        <translation>Rendering</translation>
    </message>
    <message>
        <source>视频还在制作中。停止制作并退出吗？已制作的部分会保存为完整的文件。</source>
        <translation>The video is still being rendered. Stop and quit? What was rendered so far is kept as a finished file.</translation>
    </message>
    <message>
        <source>此任务按窗口的方式制作（as_window），预览显示的是按试验时钟合成的画面。</source>
        <translation>This job renders as the window does (as_window); the preview shows the picture composed on the test&apos;s clock.</translation>
    </message>
    <message>
        <source>无法读取任务文件 %1：%2</source>
        <translation>Cannot read the job file %1: %2</translation>
    </message>
    <message>
        <source>警告：%1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>任务已打开：%1</source>
        <translation>Job opened: %1</translation>
    </message>
    <message>
        <source>无法保存任务文件 %1：%2</source>
        <translation>Cannot save the job file %1: %2</translation>
    </message>
    <message>
        <source>任务已保存：%1</source>
        <translation>Job saved: %1</translation>
    </message>
    <message>
        <source>上次未保存的工作无法恢复：%1</source>
        <translation>The work left unsaved last time cannot be restored: %1</translation>
    </message>
    <message>
        <source>已恢复上次退出时未保存的工作（文件、列、对齐、范围和画面位置）。保存任务后便不再保留。</source>
        <translation>Restored the work left unsaved when the studio last closed (files, columns, sync, range and the frame shown). Once saved as a job, it is no longer kept.</translation>
    </message>
    <message>
        <source>还不能制作：先打开视频和数据，并改正标红的设置。</source>
        <translation>Cannot render yet: open a video and data, and fix the settings marked red.</translation>
    </message>
    <message>
        <source>还不能制作：请选择输出视频文件。</source>
        <translation>Cannot render yet: choose the output video file.</translation>
    </message>
    <message>
        <source>替换文件</source>
        <translation>Replace file</translation>
    </message>
    <message>
        <source>%1 已经存在。要替换它吗？</source>
        <translation>%1 exists. Replace it?</translation>
    </message>
    <message>
        <source>命令已复制：%1</source>
        <translation>Command copied: %1</translation>
    </message>
    <message>
        <source>打开视频后在后台查找火焰。</source>
        <translation>Flames are looked for in the background once a video is open.</translation>
    </message>
    <message>
        <source>无法在视频中查找火焰：%1</source>
        <translation>Cannot look for flames in the video: %1</translation>
    </message>
    <message>
        <source>数据中 HRR 没有超出起始噪声的上升</source>
        <translation>HRR in the data does not rise above its noise floor</translation>
    </message>
    <message>
        <source>没有对齐建议：%1。</source>
        <translation>No line-up suggested: %1.</translation>
    </message>
    <message>
        <source>已采用自动对齐：数据时间 %1 s 对齐到视频时间 %2。</source>
        <translation>Automatic line-up used: data time %1 s is video time %2.</translation>
    </message>
</context>
<context>
    <name>SyncTab</name>
    <message>
        <source>此帧为数据时间</source>
        <translation>This frame is data time</translation>
    </message>
    <message>
        <source>把显示的这一帧对齐到左边输入的数据时间（如点火时刻）</source>
        <translation>Lines the frame shown up with the data time typed beside (the ignition, say)</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>对齐：数据时间 (s)</source>
        <translation>Sync: data time (s)</translation>
    </message>
    <message>
        <source>对应视频时间</source>
        <translation>is video time</translation>
    </message>
    <message>
        <source>x 轴零点的数据时间 (s)</source>
        <translation>Data time at x = 0 (s)</translation>
    </message>
    <message>
        <source>开头</source>
        <translation>the beginning</translation>
    </message>
    <message>
        <source>标记开始</source>
        <translation>Mark start</translation>
    </message>
    <message>
        <source>从视频时间</source>
        <translation>From video time</translation>
    </message>
    <message>
        <source>结尾</source>
        <translation>the end</translation>
    </message>
    <message>
        <source>标记结束</source>
        <translation>Mark end</translation>
    </message>
    <message>
        <source>到视频时间</source>
        <translation>To video time</translation>
    </message>
    <message>
        <source>视频时间写作秒数或 mm:ss.s。先把视频拖到两边都知道的时刻（如燃烧器点火），输入该时刻的数据时间，再按“此帧为数据时间”。</source>
        <translation>Video times are seconds or mm:ss.s. Scrub to a moment known in both (the burner&apos;s ignition, say), type its data time and press &quot;This frame is data time&quot;.</translation>
    </message>
    <message>
        <source>数据时间“%1”不是秒数。</source>
        <translation>The data time &quot;%1&quot; is not a number of seconds.</translation>
    </message>
</context>
<context>
    <name>VideoPane</name>
    <message>
        <source>开头 (Home)</source>
        <translation>Start (Home)</translation>
    </message>
    <message>
        <source>后退 10 秒 (Page Up)</source>
        <translation>Back 10 seconds (Page Up)</translation>
    </message>
    <message>
        <source>后退 1 秒 (Shift+←)</source>
        <translation>Back 1 second (Shift+Left)</translation>
    </message>
    <message>
        <source>后退一帧 (←)</source>
        <translation>Back one frame (Left)</translation>
    </message>
    <message>
        <source>前进一帧 (→)</source>
        <translation>On one frame (Right)</translation>
    </message>
    <message>
        <source>前进 1 秒 (Shift+→)</source>
        <translation>On 1 second (Shift+Right)</translation>
    </message>
    <message>
        <source>前进 10 秒 (Page Down)</source>
        <translation>On 10 seconds (Page Down)</translation>
    </message>
    <message>
        <source>结尾 (End)</source>
        <translation>End (End)</translation>
    </message>
    <message>
        <source>视频时间，取自帧的时间戳</source>
        <translation>Video time, from the frame&apos;s time stamp</translation>
    </message>
    <message>
        <source>帧 %1 / %2</source>
        <translation>frame %1 / %2</translation>
    </message>
</context>
</TS>
