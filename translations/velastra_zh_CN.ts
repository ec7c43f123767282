<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Import</name>
    <message>
        <source>print the test&apos;s results (SBI, cone, room) on standard output; the curve file only with --out</source>
        <translation>在标准输出上打印试验结果（SBI、锥形量热仪、房间试验）；仅在给出 --out 时写曲线文件</translation>
    </message>
    <message>
        <source>the same as JSON</source>
        <translation>同上，JSON 格式</translation>
    </message>
    <message>
        <source>--results and --results-json exclude each other</source>
        <translation>--results 与 --results-json 不能同时使用</translation>
    </message>
    <message>
        <source>--out - and the results cannot both go to standard output</source>
        <translation>--out - 与试验结果不能同时输出到标准输出</translation>
    </message>
</context>
<context>
    <name>LabFile</name>
    <message>
        <source>tab</source>
        <translation>制表符</translation>
    </message>
    <message>
        <source>column %1</source>
        <translation>第 %1 列</translation>
    </message>
    <message>
        <source> [%1, converted to %2]</source>
        <translation> [%1，已换算为 %2]</translation>
    </message>
    <message>
        <source>, thousands grouped by spaces</source>
        <translation>，千位以空格分组</translation>
    </message>
    <message>
        <source>, thousands separator &quot;%1&quot;</source>
        <translation>，千位分隔符 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>curve file %1: %2, delimiter %3, decimal mark &quot;%4&quot;%5%6, %7 line(s) skipped before the numbers, %8</source>
        <translation>曲线文件 %1：%2，分隔符 %3，小数点 &quot;%4&quot;%5%6，数字前跳过 %7 行，%8</translation>
    </message>
    <message>
        <source> (as given)</source>
        <translation>（按所给）</translation>
    </message>
    <message>
        <source> (found from the file)</source>
        <translation>（由文件判断）</translation>
    </message>
    <message>
        <source>header row read</source>
        <translation>已读表头行</translation>
    </message>
    <message>
        <source>no header row</source>
        <translation>无表头行</translation>
    </message>
    <message>
        <source>  units row: %1</source>
        <translation>  单位行：%1</translation>
    </message>
    <message>
        <source>, dates or times of day, counted from the first row</source>
        <translation>，日期或时刻，从第一行起计</translation>
    </message>
    <message>
        <source>, clock times read as the time since the start</source>
        <translation>，时钟时间按自开始起的时间读取</translation>
    </message>
    <message>
        <source>  time: %1%2</source>
        <translation>  时间：%1%2</translation>
    </message>
    <message>
        <source>  time: no time column; rows taken %1 s apart</source>
        <translation>  时间：无时间列；各行按相隔 %1 秒计</translation>
    </message>
    <message>
        <source>  HRR: %1%2</source>
        <translation>  HRR：%1%2</translation>
    </message>
    <message>
        <source>, per exposed area</source>
        <translation>，按暴露面积</translation>
    </message>
    <message>
        <source>  THR: no THR column; computed from HRR over time (trapezoids, kW·s to MJ) [%1]</source>
        <translation>  THR：无 THR 列；由 HRR 对时间积分得出（梯形法，kW·s 换算为 MJ）[%1]</translation>
    </message>
    <message>
        <source>  THR: %1</source>
        <translation>  THR：%1</translation>
    </message>
    <message>
        <source>  %1 rows, time %2 to %3 s, step %4 s</source>
        <translation>  %1 行，时间 %2 至 %3 秒，步长 %4 秒</translation>
    </message>
    <message>
        <source>  largest HRR %1%2, largest THR %3%4</source>
        <translation>  HRR 最大 %1%2，THR 最大 %3%4</translation>
    </message>
    <message>
        <source>  warning: %1 cell(s) of the %2 column hold no number (a gap or a remark), bridged from the rows around them; the first at data time %3 s</source>
        <translation>  警告：%2 列有 %1 个单元格没有数字（空缺或备注），已由前后行补齐；第一个在数据时间 %3 秒</translation>
    </message>
    <message>
        <source>  warning: %1 row(s) among the data have no time that reads and are left out, the first in line %2</source>
        <translation>  警告：数据中有 %1 行的时间无法读取，已略去，第一行是第 %2 行</translation>
    </message>
    <message>
        <source>  warning: %1</source>
        <translation>  警告：%1</translation>
    </message>
    <message>
        <source>%1 column %2 does not exist: the rows have %3 fields</source>
        <translation>第 %2 列（%1）不存在：各行只有 %3 个字段</translation>
    </message>
    <message>
        <source>%1 column &apos;%2&apos; does not exist: the file has no header row; give a number</source>
        <translation>没有名为“%2”的%1列：文件没有表头行；请给出列号</translation>
    </message>
    <message>
        <source>%1 column &apos;%2&apos; does not exist; the columns are: %3</source>
        <translation>没有名为“%2”的%1列；各列为：%3</translation>
    </message>
    <message>
        <source>the same family as the HRR column</source>
        <translation>与 HRR 列同属一组</translation>
    </message>
    <message>
        <source>a specimen&apos;s column before a total&apos;s or a burner&apos;s</source>
        <translation>试样的列优先于总量或燃烧器的列</translation>
    </message>
    <message>
        <source>an exact name before one that only contains it</source>
        <translation>名称完全相同的优先于只包含该名称的</translation>
    </message>
    <message>
        <source>the curve itself before an average or a limited sum</source>
        <translation>曲线本身优先于平均值或限时累计值</translation>
    </message>
    <message>
        <source>corrected or measured before raw, ideal or by load cell</source>
        <translation>修正值或实测值优先于原始值、理想值或称重值</translation>
    </message>
    <message>
        <source>the first of equals</source>
        <translation>同等者取第一个</translation>
    </message>
    <message>
        <source>several columns could be %1: %2 is taken (%3); not taken: %4; %5 chooses another</source>
        <translation>多列可作为 %1：采用 %2（%3）；未采用：%4；可另选（%5）</translation>
    </message>
    <message>
        <source>no field is left for HRR: the rows have %1 field(s)</source>
        <translation>没有字段可作为 HRR：各行只有 %1 个字段</translation>
    </message>
    <message>
        <source>several columns could be the time: %1 is taken; not taken: %2; --time-col chooses another</source>
        <translation>多列可作为时间：采用 %1；未采用：%2；可在“时间列”中另选（--time-col）</translation>
    </message>
    <message>
        <source>the file holds %1 tests side by side; the one timed by %2 is read, not those timed by %3; --time-col and --hrr-col choose another</source>
        <translation>文件中并列有 %1 次试验；读取以 %2 计时的一次，未读取以 %3 计时的；可在“时间列”和“HRR 列”中另选（--time-col、--hrr-col）</translation>
    </message>
    <message>
        <source>no column&apos;s name says HRR; %1 is read as HRR, the only column in a unit of power; --hrr-col names another</source>
        <translation>没有列名表明是 HRR；%1 是唯一以功率为单位的列，按 HRR 读取；可在“HRR 列”中另选（--hrr-col）</translation>
    </message>
    <message>
        <source>no column&apos;s name says HRR; the columns are: %1; name the HRR column with --hrr-col (its header name or its number from 1)</source>
        <translation>没有列名表明是 HRR；各列为：%1；请在“HRR 列”中选出 HRR 列（--hrr-col：表头名称或从 1 起的列号）</translation>
    </message>
    <message>
        <source>THR is computed from the HRR column: %1 belong(s) to another part of the test; --thr-col takes one all the same</source>
        <translation>THR 由 HRR 列计算：%1 属于试验的其他部分；仍可在“THR 列”中选用（--thr-col）</translation>
    </message>
    <message>
        <source>no row of numbers found (%1)</source>
        <translation>未找到数字行（%1）</translation>
    </message>
    <message>
        <source>the time column goes backwards in line %1: %2 after %3</source>
        <translation>时间列在第 %1 行倒退：%3 之后是 %2</translation>
    </message>
    <message>
        <source>the THR column (column %1) holds no number; THR is computed from HRR</source>
        <translation>THR 列（第 %1 列）没有数字；THR 由 HRR 计算</translation>
    </message>
    <message>
        <source>field 1 rises by a constant step like a time column, yet it is read as HRR; name the time column with --time-col 1 if it is one</source>
        <translation>第 1 个字段像时间列一样按固定步长递增，却按 HRR 读取；如果它是时间列，请在“时间列”中选第 1 列（--time-col 1）</translation>
    </message>
    <message>
        <source>cannot open it</source>
        <translation>无法打开</translation>
    </message>
    <message>
        <source>time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>UTF-8 with byte-order mark</source>
        <translation>UTF-8（带字节序标记）</translation>
    </message>
    <message>
        <source>a change per second</source>
        <translation>每秒的变化量</translation>
    </message>
    <message>
        <source>a value per mass</source>
        <translation>按质量计的值</translation>
    </message>
    <message>
        <source>a value per volume</source>
        <translation>按体积计的值</translation>
    </message>
    <message>
        <source>a temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>a fraction or concentration</source>
        <translation>比例或浓度</translation>
    </message>
    <message>
        <source>a flow</source>
        <translation>流量</translation>
    </message>
    <message>
        <source>no unit of power</source>
        <translation>不是功率单位</translation>
    </message>
    <message>
        <source>the whole fire before its convective or radiative part</source>
        <translation>整个火源优先于其对流或辐射部分</translation>
    </message>
    <message>
        <source>%1 cannot be read as HRR: %2 is %3, which cannot become kW or kW/m²; --hrr-col names another column</source>
        <translation>%1 不能作为 HRR 读取：%2 是%3，无法换算为 kW 或 kW/m²；请用 --hrr-col 指定另一列</translation>
    </message>
    <message>
        <source>%1 holds no number in any row and is left out</source>
        <translation>%1 在任何一行中都没有数字，已略去</translation>
    </message>
    <message>
        <source>the data go on after a blank line or a repeated header (%1 time(s), the first in line %2): the rows that follow, with the same columns, are read on</source>
        <translation>数据在空行或重复的表头之后继续（%1 次，第一次在第 %2 行）：其后各列相同的行继续读取</translation>
    </message>
    <message>
        <source>the numbers stop at the empty line in line %1 and go on in line %2; as the window reads this layout, only the rows before it are read (%3 row(s) after it are not)</source>
        <translation>数字在第 %1 行的空行处中断，并在第 %2 行继续；与窗口读取此格式的方式相同，只读取空行之前的行（其后的 %3 行未读取）</translation>
    </message>
    <message>
        <source>the data end in line %1, yet %2 row(s) of numbers follow from line %3 on (other columns, or no header of their own); they are not read</source>
        <translation>数据在第 %1 行结束，但从第 %3 行起还有 %2 行数字（列不同，或没有自己的表头）；这些行未读取</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>the largest %1 read, %2%3, lies above %4, out of all proportion for a fire test: the unit is probably wrong (the unit read: %5)</source>
        <translation>读到的最大 %1 为 %2%3，超过 %4，对火灾试验而言极不合理：单位可能有误（读到的单位：%5）</translation>
    </message>
    <message>
        <source>the rows from line %1 on start again at %2 s, after %3 s (another test joined on?); they are not read</source>
        <translation>从第 %1 行起的各行在 %3 秒之后又从 %2 秒开始（是否接上了另一次试验？）；这些行未读取</translation>
    </message>
    <message>
        <source>%1 cell(s) of the %2 column hold a value beyond any measurement (%3 in line %4, at data time %5 s: a logger&apos;s overrange mark?); bridged from the rows around them</source>
        <translation>%2 列有 %1 个单元格的值超出任何测量范围（第 %4 行的 %3，数据时间 %5 秒：记录仪的超量程标记？）；已由前后行补齐</translation>
    </message>
    <message>
        <source>the HRR column (column %1) holds no number%2</source>
        <translation>HRR 列（第 %1 列）没有数字%2</translation>
    </message>
    <message>
        <source> within any measurement (%1 in line %2)</source>
        <translation>处于测量范围内（第 %2 行为 %1）</translation>
    </message>
    <message>
        <source>line %1 is longer than %2 MB, which no lab export&apos;s line is</source>
        <translation>第 %1 行超过 %2 MB，实验室导出文件的行不会这么长</translation>
    </message>
    <message>
        <source>%1 is read as HRR as asked, but %2 is %3, which cannot become kW or kW/m²: its values are drawn as they are</source>
        <translation>已按要求将 %1 作为 HRR 读取，但 %2 是%3，无法换算为 kW 或 kW/m²：其数值按原样绘制</translation>
    </message>
    <message>
        <source>%1 holds no number in any row, and no other column&apos;s name says HRR</source>
        <translation>%1 在任何一行中都没有数字，且没有其他列的名称表明是 HRR</translation>
    </message>
    <message>
        <source>  SPR: %1</source>
        <translation>  SPR：%1</translation>
    </message>
    <message>
        <source>the SPR column (column %1) holds no number; it is left out</source>
        <translation>SPR 列（第 %1 列）没有数值，不予读取</translation>
    </message>
</context>
<context>
    <name>Render</name>
    <message>
        <source>seconds the last frame is held with the test&apos;s results, 0 for none (default: 5)</source>
        <translation>最后一帧连同试验结果停留的秒数，0 表示不加（默认：5）</translation>
    </message>
    <message>
        <source>--card: &apos;%1&apos; is not a number of seconds from 0 to 600</source>
        <translation>--card：“%1”不是 0 到 600 之间的秒数</translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>the test whose results are computed: sbi, cone, room or none (default: guessed from the file)</source>
        <translation>计算结果所依据的试验：sbi、cone、room 或 none（默认：由文件推断）</translation>
    </message>
    <message>
        <source>SBI: data time of the switch to the specimen burner (default: the file&apos;s, else 300)</source>
        <translation>SBI：切换到试样燃烧器的数据时间（默认：文件所列，否则为 300）</translation>
    </message>
    <message>
        <source>cone: the exposed area, for HRR in kW (default: the file&apos;s, else 0.0088)</source>
        <translation>锥形量热仪：受辐照面积，用于以 kW 计的 HRR（默认：文件所列，否则为 0.0088）</translation>
    </message>
    <message>
        <source>cone: data time of ignition (default: the file&apos;s)</source>
        <translation>锥形量热仪：点燃的数据时间（默认：文件所列）</translation>
    </message>
    <message>
        <source>room: the burner&apos;s programme taken off for the specimen&apos;s share: iso9705, nfpa286 or none (default: none)</source>
        <translation>房间试验：为求试样部分而扣除的燃烧器程序：iso9705、nfpa286 或 none（默认：none）</translation>
    </message>
    <message>
        <source>room: data time the burner&apos;s programme starts (default: 0)</source>
        <translation>房间试验：燃烧器程序开始的数据时间（默认：0）</translation>
    </message>
    <message>
        <source>--test: &apos;%1&apos; is none of sbi, cone, room, none</source>
        <translation>--test：“%1”不是 sbi、cone、room、none 之一</translation>
    </message>
    <message>
        <source>--%1: &apos;%2&apos; is not a number above 0</source>
        <translation>--%1：“%2”不是大于 0 的数</translation>
    </message>
    <message>
        <source>--%1: &apos;%2&apos; is not a number of at least 0</source>
        <translation>--%1：“%2”不是不小于 0 的数</translation>
    </message>
    <message>
        <source>--burner: &apos;%1&apos; is none of iso9705, nfpa286, none</source>
        <translation>--burner：“%1”不是 iso9705、nfpa286、none 之一</translation>
    </message>
    <message>
        <source>--burner-start: &apos;%1&apos; is not a number</source>
        <translation>--burner-start：“%1”不是数</translation>
    </message>
    <message>
        <source>SBI (EN 13823)</source>
        <translation>SBI（EN 13823）</translation>
    </message>
    <message>
        <source>cone calorimeter (ISO 5660-1)</source>
        <translation>锥形量热仪（ISO 5660-1）</translation>
    </message>
    <message>
        <source>room corner (ISO 9705)</source>
        <translation>房间角落试验（ISO 9705）</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>test: %1 (%2)</source>
        <translation>试验：%1（%2）</translation>
    </message>
    <message>
        <source>  no results: --test sbi, cone or room chooses a test</source>
        <translation>  无结果：用 --test sbi、cone 或 room 选择试验</translation>
    </message>
    <message>
        <source>  (the file states %1: they differ)</source>
        <translation>  （文件所列为 %1：两者不符）</translation>
    </message>
    <message>
        <source>  (the file states %1)</source>
        <translation>  （文件所列为 %1）</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>警告：%1</translation>
    </message>
    <message>
        <source>%1: ours is %2 %3, the file states %4</source>
        <translation>%1：本软件计算为 %2 %3，文件所列为 %4</translation>
    </message>
    <message>
        <source>t0 = %1 s, as given</source>
        <translation>t0 = %1 s（按给定）</translation>
    </message>
    <message>
        <source>t0 = %1 s, as the file states</source>
        <translation>t0 = %1 s（按文件所列）</translation>
    </message>
    <message>
        <source>t0 = %1 s, the switch to the specimen burner</source>
        <translation>t0 = %1 s，切换到试样燃烧器的时刻</translation>
    </message>
    <message>
        <source>HRR is the specimen&apos;s, the burner&apos;s output already taken off as SBI exports give it</source>
        <translation>HRR 为试样的热释放速率，燃烧器的输出已按 SBI 导出文件的惯例扣除</translation>
    </message>
    <message>
        <source>the file is sampled more often than every 3 s: its samples are taken on the 3 s grid from t0</source>
        <translation>文件的采样间隔短于 3 s：按从 t0 起的 3 s 网格取样</translation>
    </message>
    <message>
        <source>the samples do not lie on the 3 s grid from t0: they are interpolated onto it</source>
        <translation>采样点不在从 t0 起的 3 s 网格上：已插值到网格上</translation>
    </message>
    <message>
        <source>the data end at %1 s, before %2 s, which it needs</source>
        <translation>数据止于 %1 s，早于所需的 %2 s</translation>
    </message>
    <message>
        <source>the data run to %1 s, far beyond an SBI&apos;s</source>
        <translation>数据延续到 %1 s，远超 SBI 试验的时长</translation>
    </message>
    <message>
        <source>the data start after t0 (%1 s)</source>
        <translation>数据始于 t0（%1 s）之后</translation>
    </message>
    <message>
        <source>the file has no SPR column</source>
        <translation>文件中没有 SPR 列</translation>
    </message>
    <message>
        <source>the figures are not all known</source>
        <translation>各项数值尚不齐全</translation>
    </message>
    <message>
        <source>above class D&apos;s limits: E or F, which the SBI figures do not decide</source>
        <translation>超出 D 级限值：E 或 F 级，SBI 数据不能判定</translation>
    </message>
    <message>
        <source>HRR per area: HRR / %1 m²%2</source>
        <translation>单位面积 HRR：HRR / %1 m²%2</translation>
    </message>
    <message>
        <source>ignition at %1 s%2</source>
        <translation>点燃时间 %1 s%2</translation>
    </message>
    <message>
        <source>peak HRR</source>
        <translation>HRR 峰值</translation>
    </message>
    <message>
        <source>THR from ignition</source>
        <translation>点燃后 THR</translation>
    </message>
    <message>
        <source>HRR 180 s</source>
        <translation>180 s 平均 HRR</translation>
    </message>
    <message>
        <source>HRR 300 s</source>
        <translation>300 s 平均 HRR</translation>
    </message>
    <message>
        <source>no data from time 0 on</source>
        <translation>时间 0 之后没有数据</translation>
    </message>
    <message>
        <source>one sample only</source>
        <translation>只有一个采样点</translation>
    </message>
    <message>
        <source>no ignition time: the file states none, and --ignition gives none</source>
        <translation>没有点燃时间：文件未列出，也未用 --ignition 给出</translation>
    </message>
    <message>
        <source>the data end before ignition (%1 s)</source>
        <translation>数据止于点燃（%1 s）之前</translation>
    </message>
    <message>
        <source>flashover (1 MW)</source>
        <translation>轰燃（1 MW）</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>没有数据</translation>
    </message>
    <message>
        <source>the HRR stays at or below 1000 kW</source>
        <translation>HRR 始终不超过 1000 kW</translation>
    </message>
    <message>
        <source>the HRR column read (%1) looks like the specimen&apos;s already: the burner is taken off it again; --hrr-col chooses the total</source>
        <translation>所读的 HRR 列（%1）似乎已是试样的：燃烧器又被扣除了一次；--hrr-col 可选总 HRR 列</translation>
    </message>
    <message>
        <source>the burner&apos;s programme (%1) from %2 s is taken off</source>
        <translation>已扣除从 %2 s 起的燃烧器程序（%1）</translation>
    </message>
    <message>
        <source>specimen&apos;s peak HRR</source>
        <translation>试样 HRR 峰值</translation>
    </message>
    <message>
        <source>specimen&apos;s THR</source>
        <translation>试样 THR</translation>
    </message>
    <message>
        <source>the file names the SBI test</source>
        <translation>文件注明为 SBI 试验</translation>
    </message>
    <message>
        <source>the file names the room corner test</source>
        <translation>文件注明为房间角落试验</translation>
    </message>
    <message>
        <source>the file names the cone calorimeter</source>
        <translation>文件注明为锥形量热仪试验</translation>
    </message>
    <message>
        <source>the file states a specimen area or an ignition time</source>
        <translation>文件列出了试样面积或点燃时间</translation>
    </message>
    <message>
        <source>rows 3 s apart up to 1500 s or later</source>
        <translation>各行间隔 3 s，延续到 1500 s 或更晚</translation>
    </message>
    <message>
        <source>HRR per area</source>
        <translation>单位面积 HRR</translation>
    </message>
    <message>
        <source>nothing in the file names a test</source>
        <translation>文件中没有注明试验类型</translation>
    </message>
    <message>
        <source>as given</source>
        <translation>按给定</translation>
    </message>
    <message>
        <source> at %1 s</source>
        <translation>，于 %1 s</translation>
    </message>
    <message>
        <source>indicative, SBI figures only: %1</source>
        <translation>仅供参考（仅依据 SBI 数据）：%1</translation>
    </message>
    <message>
        <source>no smoke class: %1</source>
        <translation>无产烟等级：%1</translation>
    </message>
    <message>
        <source>Test results: %1</source>
        <translation>试验结果：%1</translation>
    </message>
    <message>
        <source>from the curves</source>
        <translation>由曲线计算</translation>
    </message>
    <message>
        <source>the file states</source>
        <translation>文件所列</translation>
    </message>
    <message>
        <source>Computed by Velastra from the curves as read; not a classification.</source>
        <translation>由 Velastra 根据所读曲线计算；并非正式分级。</translation>
    </message>
</context>
</TS>
