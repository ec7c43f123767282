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
    <message>
        <source>自动（由文件推断）</source>
        <translation>Automatic (guessed)</translation>
    </message>
    <message>
        <source>SBI（EN 13823）</source>
        <translation>SBI (EN 13823)</translation>
    </message>
    <message>
        <source>锥形量热仪（ISO 5660-1）</source>
        <translation>Cone calorimeter (ISO 5660-1)</translation>
    </message>
    <message>
        <source>房间角落试验（ISO 9705）</source>
        <translation>Room corner (ISO 9705)</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>预览结束卡片</source>
        <translation>Show the card</translation>
    </message>
    <message>
        <source>预览中显示视频结尾停留的试验结果卡片</source>
        <translation>Show in the preview the card of the test&apos;s results that the video ends with</translation>
    </message>
    <message>
        <source>试验</source>
        <translation>Test</translation>
    </message>
</context>
<context>
    <name>Editing</name>
    <message>
        <source>先打开视频。</source>
        <translation>Open a video first.</translation>
    </message>
    <message>
        <source>请输入时间（05:12.4）或帧号（7512）。</source>
        <translation>Type a time (05:12.4) or a frame number (7512).</translation>
    </message>
    <message>
        <source>“%1”既不是时间（05:12.4）也不是帧号（7512）。</source>
        <translation>&quot;%1&quot; is neither a time (05:12.4) nor a frame number (7512).</translation>
    </message>
    <message>
        <source>对齐与范围</source>
        <translation>line-up and range</translation>
    </message>
    <message>
        <source>设置 %1</source>
        <translation>setting %1</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>settings</translation>
    </message>
</context>
<context>
    <name>FieldUndo</name>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
</context>
<context>
    <name>Figure</name>
    <message>
        <source>HRR峰值</source>
        <translation>Peak HRR</translation>
    </message>
    <message>
        <source>峰值时间</source>
        <translation>Time to peak</translation>
    </message>
    <message>
        <source>THR终值</source>
        <translation>Final THR</translation>
    </message>
    <message>
        <source>热释放曲线</source>
        <translation>Heat release curves</translation>
    </message>
    <message>
        <source>文件：%1</source>
        <translation>file: %1</translation>
    </message>
</context>
<context>
    <name>FigureDialog</name>
    <message>
        <source>导出报告图</source>
        <translation>Export report figure</translation>
    </message>
    <message>
        <source>PNG、SVG 或 PDF，按扩展名；SVG 和 PDF 中线条与文字为矢量</source>
        <translation>PNG, SVG or PDF, by the extension; in SVG and PDF lines and texts are vectors</translation>
    </message>
    <message>
        <source>选择…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>像素（PDF 为 A4 宽，按此比例）</source>
        <translation>pixels (a PDF is A4 wide, in these proportions)</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>放在当前帧上（否则为白底）</source>
        <translation>Over the frame shown (else on white)</translation>
    </message>
    <message>
        <source>结果框</source>
        <translation>Results box</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>图片 (*.png);;矢量图 (*.svg);;PDF (*.pdf)</source>
        <translation>Picture (*.png);;Vector drawing (*.svg);;PDF (*.pdf)</translation>
    </message>
    <message>
        <source>请选择文件。</source>
        <translation>Choose a file.</translation>
    </message>
    <message>
        <source>%1：扩展名须为 .png、.svg 或 .pdf。</source>
        <translation>%1: the extension must be .png, .svg or .pdf.</translation>
    </message>
    <message>
        <source>数据文件</source>
        <translation>the data file</translation>
    </message>
    <message>
        <source>源视频</source>
        <translation>the source video</translation>
    </message>
    <message>
        <source>已写入 %1</source>
        <translation>Written: %1</translation>
    </message>
    <message>
        <source>替换文件</source>
        <translation>Replace file</translation>
    </message>
    <message>
        <source>%1 已经存在。要替换它吗？</source>
        <translation>%1 exists. Replace it?</translation>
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
        <source>建议的对齐：</source>
        <translation>Suggested line-up:</translation>
    </message>
    <message>
        <source>没有可靠的对齐建议：%1。可在右边选一个起火时刻采用，或手动对齐。</source>
        <translation>No sure line-up: %1. Choose an onset on the right to use it, or line up by hand.</translation>
    </message>
    <message>
        <source>视频 %1 = 数据 %2 s</source>
        <translation>Video %1 = data %2 s</translation>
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
    <message>
        <source>导出报告图…</source>
        <translation>Export report figure…</translation>
    </message>
    <message>
        <source>整个试验的图表（两条曲线完整、坐标轴、名称和结果框），PNG、SVG 或 PDF</source>
        <translation>The whole test&apos;s chart (both curves complete, the axes, names and results box) as PNG, SVG or PDF</translation>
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
    <name>StudioHelp</name>
    <message>
        <source>Velastra 工作室帮助</source>
        <translation>Velastra Studio help</translation>
    </message>
    <message>
        <source>← / →</source>
        <translation>← / →</translation>
    </message>
    <message>
        <source>后退 / 前进一帧</source>
        <translation>one frame back / on</translation>
    </message>
    <message>
        <source>Shift+← / Shift+→</source>
        <translation>Shift+← / Shift+→</translation>
    </message>
    <message>
        <source>后退 / 前进 1 秒</source>
        <translation>one second back / on</translation>
    </message>
    <message>
        <source>Page Up / Page Down</source>
        <translation>Page Up / Page Down</translation>
    </message>
    <message>
        <source>后退 / 前进 10 秒</source>
        <translation>ten seconds back / on</translation>
    </message>
    <message>
        <source>Home / End</source>
        <translation>Home / End</translation>
    </message>
    <message>
        <source>到开头 / 到结尾</source>
        <translation>to the start / to the end</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>以正常速度播放 / 停止</source>
        <translation>play at normal speed / stop</translation>
    </message>
    <message>
        <source>L / J / K</source>
        <translation>L / J / K</translation>
    </message>
    <message>
        <source>播放 / 倒放 / 停止</source>
        <translation>play / play backwards / stop</translation>
    </message>
    <message>
        <source>I / O</source>
        <translation>I / O</translation>
    </message>
    <message>
        <source>在此帧标记开始 / 结束</source>
        <translation>mark the start / end at this frame</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Ctrl+G</translation>
    </message>
    <message>
        <source>跳到时间（05:12.4）或帧号（7512），在视频下方的框中输入后按 Enter</source>
        <translation>go to a time (05:12.4) or a frame number (7512), typed in the field below the video, with Enter</translation>
    </message>
    <message>
        <source>Ctrl+Z / Ctrl+Shift+Z</source>
        <translation>Ctrl+Z / Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>撤销 / 重做对齐、范围和设置的改动</source>
        <translation>undo / redo a change of the line-up, the range or a setting</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>保存任务（名称按视频建议）</source>
        <translation>save the job (its name suggested from the video)</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>打开视频</source>
        <translation>open a video</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>本帮助</source>
        <translation>this help</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>退出（未保存的工作会保留）</source>
        <translation>quit (work not saved is kept)</translation>
    </message>
    <message>
        <source>打开视频和数据文件：“文件”菜单，或把文件拖到窗口上。</source>
        <translation>Open the video and the data file: the File menu, or drop the files on the window.</translation>
    </message>
    <message>
        <source>在“数据”页查看读到的时间、HRR 和 THR 列和报告，需要时另选列。</source>
        <translation>On the Data tab, check the time, HRR and THR columns read and the report; choose others where needed.</translation>
    </message>
    <message>
        <source>找到点火的那一帧（拖动滑块、用方向键或在跳转框输入时间），在“此帧为数据时间”旁输入它的数据时间（例如 SBI 的 t0 = 300），再按下这个按钮。</source>
        <translation>Find the frame of the ignition (drag the slider, use the arrow keys or type a time in the jump field), type its data time beside &quot;This frame is data time&quot; (an SBI&apos;s t0 = 300, say) and press that button.</translation>
    </message>
    <message>
        <source>用 I 和 O（或“标记开始”“标记结束”）标出要制作的范围；滑块上会显示这两个标记。</source>
        <translation>Mark the range to render with I and O (or &quot;Mark start&quot;, &quot;Mark end&quot;); the slider shows both marks.</translation>
    </message>
    <message>
        <source>在“画面与输出”页设好坐标轴、名称、加速、编码和输出文件；预览立即显示改动。</source>
        <translation>On the Output tab, set the axes, names, speed-up, codec and output file; the preview shows every change at once.</translation>
    </message>
    <message>
        <source>按“制作视频”；完成后可“播放”或“在文件夹中显示”。用 Ctrl+S 保存任务，以后可再打开，或用 velastra-render --job 文件 在没有窗口的情况下制作。</source>
        <translation>Press &quot;Render video&quot;; at the end, &quot;Play&quot; or &quot;Show in folder&quot;. Save the job with Ctrl+S to open it again later, or to render it without a window with velastra-render --job FILE.</translation>
    </message>
    <message>
        <source>键盘</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>对齐与制作的步骤</source>
        <translation>Lining up and rendering, step by step</translation>
    </message>
    <message>
        <source>在输入框中打字时，字母键和空格键输入文字；点击画面后它们又作为快捷键。</source>
        <translation>While a field is being typed in, letters and Space type text; click the picture and they are keys again.</translation>
    </message>
    <message>
        <source>Velastra 工作室 %1</source>
        <translation>Velastra Studio %1</translation>
    </message>
    <message>
        <source>把火灾试验的 HRR 和 THR 曲线与试验视频对齐，并制作带曲线的视频。</source>
        <translation>Lines a fire test&apos;s HRR and THR curves up with its video and renders the video with the curves.</translation>
    </message>
    <message>
        <source>Velastra 是自由软件：你可以按照自由软件基金会发布的 GNU 通用公共许可证第 3 版或（由你选择）任何更高版本的条款再分发和修改它。它链接 QCustomPlot（GPL 第 3 版），因此整个程序按 GPL 第 3 版分发。</source>
        <translation>Velastra is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License as published by the Free Software Foundation, either version 3 of the License, or (at your option) any later version. It links QCustomPlot, licensed under the GPL version 3, so the program as a whole is distributed under the GPL version 3.</translation>
    </message>
    <message>
        <source>分发它是希望它有用，但不提供任何担保，甚至没有适销性或适合特定用途的默示担保。详见 GNU 通用公共许可证（随程序附带的 LICENSE 文件，或 https://www.gnu.org/licenses/）。</source>
        <translation>It is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License (the LICENSE file that comes with the program, or https://www.gnu.org/licenses/).</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>键盘与步骤(&amp;K)</source>
        <translation>&amp;Keys and steps</translation>
    </message>
    <message>
        <source>关于 Velastra 工作室(&amp;A)</source>
        <translation>&amp;About Velastra Studio</translation>
    </message>
    <message>
        <source>关于 Velastra 工作室</source>
        <translation>About Velastra Studio</translation>
    </message>
</context>
<context>
    <name>StudioMain</name>
    <message>
        <source>把火灾试验的曲线与试验视频对齐，预览输出画面，并用 velastra-render 制作视频。</source>
        <translation>Lines a fire test&apos;s curves up with its video, previews the output and renders it with velastra-render.</translation>
    </message>
    <message>
        <source>视频、曲线文件（窗口的格式或实验室导出的文件）和以前保存的任务，顺序不限。</source>
        <translation>A video, a curve file (the window&apos;s or a lab&apos;s export) and a job saved before, in any order.</translation>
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
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>标记开始(&amp;I)</source>
        <translation>Mark &amp;in (start)</translation>
    </message>
    <message>
        <source>标记结束(&amp;O)</source>
        <translation>Mark &amp;out (end)</translation>
    </message>
    <message>
        <source>跳到时间或帧(&amp;G)…</source>
        <translation>&amp;Go to a time or frame…</translation>
    </message>
    <message>
        <source>播放(&amp;P)</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>播放/停止</source>
        <translation>Play/Stop</translation>
    </message>
    <message>
        <source>播放(&amp;L)</source>
        <translation>Play (&amp;L)</translation>
    </message>
    <message>
        <source>倒放(&amp;J)</source>
        <translation>Play backwards (&amp;J)</translation>
    </message>
    <message>
        <source>停止(&amp;K)</source>
        <translation>Stop (&amp;K)</translation>
    </message>
    <message>
        <source>还不能导出报告图：先打开数据，并改正标红的设置。</source>
        <translation>Cannot export the figure yet: open the data first and fix the settings marked red.</translation>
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
    <message>
        <source>跳到…</source>
        <translation>Go to…</translation>
    </message>
    <message>
        <source>跳到时间（05:12.4）或帧号（7512），按 Enter (Ctrl+G)</source>
        <translation>Go to a time (05:12.4) or a frame number (7512) with Enter (Ctrl+G)</translation>
    </message>
    <message>
        <source>不能使用：%1</source>
        <translation>Cannot be used: %1</translation>
    </message>
</context>
</TS>
